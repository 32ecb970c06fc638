#!/usr/bin/env python3
"""A Gomocup-style manager: plays whole games between two brain programs over the brain protocol
(START, INFO, BEGIN, TURN, END), one process per brain and game, colours taking turns, on each
board size asked for. Every answer must be a legal move, in time: the turn's limit plus a slack
of 10% (the usual allowance of a manager for the pipe and the process switch). Each brain's peak
memory (its resident set's high-water mark, VmHWM in /proc, read before END) must stay under
max_memory. Prints each
brain's time per move and peak memory; exits 1 on the first fault, saying what it was.

  gomocup.py [--games N] [--sizes 15,20] [--turn MS] [--memory BYTES] [--no-time] [--no-memory] BRAIN OPPONENT
"""
import argparse
import os
import select
import subprocess
import sys
import time


class Fault(Exception):
    pass


class Brain:
    def __init__(self, command, name):
        self.name = name
        self.proc = subprocess.Popen([command], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.buffer = b""

    def say(self, line):
        self.proc.stdin.write((line + "\n").encode())
        self.proc.stdin.flush()

    def line(self, patience):
        """The next line, within patience seconds."""
        end = time.monotonic() + patience
        while b"\n" not in self.buffer:
            left = end - time.monotonic()
            if left <= 0:
                raise Fault(f"{self.name}: no answer within {patience:.1f} s")
            # A wait may end before its time (a signal, or a wall clock sped up for a test run,
            # which shortens every timeout): the deadline above is the one that counts.
            if not select.select([self.proc.stdout], [], [], left)[0]:
                continue
            chunk = os.read(self.proc.stdout.fileno(), 4096)
            if not chunk:
                raise Fault(f"{self.name}: ended its output")
            self.buffer += chunk
        text, self.buffer = self.buffer.split(b"\n", 1)
        return text.decode(errors="replace").rstrip("\r")

    def answer(self, patience):
        """The next answer that is not a MESSAGE or DEBUG line; an ERROR is a fault."""
        while True:
            text = self.line(patience)
            if text.startswith(("MESSAGE", "DEBUG")):
                continue
            if text.startswith(("ERROR", "UNKNOWN")):
                raise Fault(f"{self.name}: answered {text!r}")
            return text

    def end(self):
        """END, after reading the peak resident memory in bytes, which it returns."""
        peak = 0
        try:
            with open(f"/proc/{self.proc.pid}/status") as status:
                for text in status:
                    if text.startswith("VmHWM:"):
                        peak = int(text.split()[1]) * 1024
        except OSError:
            pass
        try:
            self.say("END")
            self.proc.stdin.close()
        except BrokenPipeError:
            pass
        # The brain's output ends with it: read to that end, within the deadline.
        deadline = time.monotonic() + 10
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                self.proc.kill()
                raise Fault(f"{self.name}: did not end after END")
            # A wait may end before its time, as every timeout does under a sped-up test clock.
            if select.select([self.proc.stdout], [], [], left)[0] and not os.read(self.proc.stdout.fileno(), 4096):
                break
        if self.proc.wait() != 0:
            raise Fault(f"{self.name}: ended with status {self.proc.returncode}")
        return peak


def five(board, size, x, y):
    c = board[(x, y)]
    for dx, dy in ((1, 0), (0, 1), (1, 1), (1, -1)):
        run = 1
        for s in (1, -1):
            k = 1
            while board.get((x + s * k * dx, y + s * k * dy)) == c:
                run += 1
                k += 1
        if run >= 5:
            return True
    return False


def move(brain, text, size, board):
    parts = text.split(",")
    if len(parts) != 2 or not all(p.strip().lstrip("-").isdigit() for p in parts):
        raise Fault(f"{brain.name}: {text!r} is not a move")
    x, y = int(parts[0]), int(parts[1])
    if not (0 <= x < size and 0 <= y < size) or (x, y) in board:
        raise Fault(f"{brain.name}: {x},{y} is not an empty cell of the {size}x{size} board")
    return x, y


def game(commands, names, size, args, times, peaks):
    brains = [Brain(commands[k], names[k]) for k in range(2)]  # [0] plays black
    limit = args.turn * 1.1 / 1000
    patience = max(limit, 1.0) * 10 if args.no_time else limit
    try:
        for b in brains:
            b.say(f"START {size}")
            if b.answer(10) != "OK":
                raise Fault(f"{b.name}: START {size} not answered OK")
            b.say(f"INFO timeout_turn {args.turn}")
            b.say("INFO timeout_match 0")
            b.say(f"INFO max_memory {args.memory}")
            b.say("INFO rule 0")
        board = {}
        last = None
        for n in range(size * size):
            b = brains[n % 2]
            start = time.monotonic()
            b.say("BEGIN" if last is None else f"TURN {last[0]},{last[1]}")
            text = b.answer(patience)
            spent = time.monotonic() - start
            times[b.name].append(spent)
            if not args.no_time and spent > limit:
                raise Fault(f"{b.name}: {spent * 1000:.0f} ms for move {n + 1}, over {limit * 1000:.0f} ms")
            last = move(b, text, size, board)
            board[last] = n % 2
            if five(board, size, *last):
                return names[n % 2]
        return None
    finally:
        for b in brains:
            try:
                peak = b.end()
            except Fault:
                raise
            peaks[b.name] = max(peaks.get(b.name, 0), peak)
            if not args.no_memory and peak > args.memory:
                raise Fault(f"{b.name}: peak memory {peak >> 20} MiB, over {args.memory >> 20} MiB")


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("brain")
    p.add_argument("opponent")
    p.add_argument("--games", type=int, default=2, help="games on each size, colours taking turns")
    p.add_argument("--sizes", default="15,20")
    p.add_argument("--turn", type=int, default=1000, help="timeout_turn in ms")
    p.add_argument("--memory", type=int, default=67108864, help="max_memory in bytes")
    p.add_argument("--no-time", action="store_true", help="check the protocol and the moves, not the time")
    p.add_argument("--no-memory", action="store_true",
                   help="leave the peak memory unchecked (a build under the sanitizers, whose own memory it is)")
    args = p.parse_args()
    names = ["brain", "opponent"]
    times = {n: [] for n in names}
    peaks = {}
    wins = {n: 0 for n in names + [None]}
    try:
        for size in [int(s) for s in args.sizes.split(",")]:
            for g in range(args.games):
                order = [0, 1] if g % 2 == 0 else [1, 0]
                winner = game([[args.brain, args.opponent][k] for k in order], [names[k] for k in order],
                              size, args, times, peaks)
                wins[winner] += 1
                print(f"{size}x{size} game {g + 1}: black {names[order[0]]}, "
                      f"{'won by ' + winner if winner else 'drawn'}", flush=True)
    except Fault as f:
        print(f"FAULT {f}", flush=True)
        return 1
    print(f"brain {wins['brain']}, opponent {wins['opponent']}, drawn {wins[None]}")
    for n in names:
        t = sorted(times[n])
        if t:
            print(f"{n}: {len(t)} moves, median {t[len(t) // 2] * 1000:.0f} ms, worst {t[-1] * 1000:.0f} ms, "
                  f"peak memory {peaks.get(n, 0) / 2**20:.1f} MiB")
    return 0


if __name__ == "__main__":
    sys.exit(main())
