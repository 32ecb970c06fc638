#!/usr/bin/python3
"""A blind player's whole game: the page in Chromium on a display of its own, with the Orca
screen reader in its default settings, played by keys alone as a person presses them (through
the X server, so that Orca sees every key before the page does). Run inside a D-Bus session of
its own (dbus-run-session), with HOME holding speech-dispatcher's settings that write each
utterance as a line of SPOKEN.
Usage: orca.py URL WORK_DIR SPOKEN
Checks that every key reached the game (none was kept by Orca's browse mode), that Orca stayed
in focus mode on the game, that each stone was played where the keys put it, and that Orca said
every stone and the result. Leaves Orca's debug log in WORK_DIR/orca.log; prints what Orca said."""
import json
import os
import re
import subprocess
import sys
import time
import urllib.request

from lib.devtools import Page, poll

url, work, spoken = sys.argv[1], sys.argv[2], sys.argv[3]
started = []


def fail(what):
    print(f"orca: FAILED: {what}", file=sys.stderr)
    if os.path.exists(spoken):
        print("orca: Orca said:\n" + open(spoken).read(), file=sys.stderr)
    sys.exit(1)


def until(condition, what, seconds=60):
    value = poll(condition, seconds)
    if not value:
        fail(f"waited in vain for {what}")
    return value


def start(*command, **kw):
    process = subprocess.Popen(command, **kw)
    started.append(process)
    return process


def said():
    return open(spoken).read() if os.path.exists(spoken) else ""


def orcalog():
    return open(f"{work}/orca.log", errors="replace").read() if os.path.exists(f"{work}/orca.log") else ""


def main():
    read, write = os.pipe()
    # -noreset: a server that starts afresh when its last client leaves drops the clients that are
    # connecting meanwhile (tests/lib/display.sh).
    start("Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset",
          pass_fds=(write,), stderr=open(f"{work}/xvfb.log", "w"))
    os.close(write)
    number = os.read(read, 64).decode().strip()
    os.environ["DISPLAY"] = f":{number}"
    # A window manager gives the browser's window the keyboard's focus, as a desktop does.
    start("openbox", stderr=subprocess.DEVNULL)
    start("/usr/libexec/at-spi-bus-launcher", "--launch-immediately", stderr=open(f"{work}/atspi.log", "w"))
    # Orca says why it will not start on its standard output.
    orca = start("orca", "--debug-file", f"{work}/orca.log", stdout=open(f"{work}/orca.err", "w"), stderr=subprocess.STDOUT)
    until(lambda: "Screen" in said() or orca.poll() is not None, "Orca to say it is on")
    if orca.poll() is not None:
        fail(f"Orca ended with status {orca.returncode}: {open(f'{work}/orca.err', errors='replace').read().strip()}")
    # No offer to translate the page, whose dialog would take Orca's attention.
    os.makedirs(f"{work}/profile/Default", exist_ok=True)
    json.dump({"translate": {"enabled": False}}, open(f"{work}/profile/Default/Preferences", "w"))
    start("chromium", "--no-sandbox", "--force-renderer-accessibility", "--no-first-run", "--disable-gpu",
          "--disable-background-networking", "--disable-component-update", "--disable-sync", "--password-store=basic",
          "--lang=zh-CN", "--disable-features=Translate", f"--user-data-dir={work}/profile", "--remote-debugging-port=0",
          "--window-position=0,0", "--window-size=1000,900", url,
          stderr=open(f"{work}/chromium.log", "w"), env=dict(os.environ, TMPDIR=work))
    port = until(lambda: os.path.exists(f"{work}/profile/DevToolsActivePort") and
                 open(f"{work}/profile/DevToolsActivePort").readline().strip(), "the browser")
    devtools = f"http://127.0.0.1:{port}"
    page = Page(until(lambda: next((t for t in json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json"))
                                    if t["type"] == "page"), None), "the browser's page"))
    page.devtools = devtools
    page.send("Page.enable")
    # Every key that reaches the page, counted before the page's own scripts see it.
    page.send("Page.addScriptToEvaluateOnNewDocument", source="""
        window.keysIn = {};
        addEventListener('keydown', e => { window.keysIn[e.key] = (window.keysIn[e.key] || 0) + 1; }, true);""")
    # Reloaded as a person does, so that the counting starts with the page and the keyboard's focus
    # stays in the page, where the browser put it for the address it started with.
    until(lambda: page.js("document.readyState == 'complete'"), "the first load")
    page.send("Page.reload")
    until(lambda: page.js("typeof Module == 'object' && Module.calledRun === true && document.title == '五子棋'"),
          "the game to start")
    until(lambda: "人人对战" in said(), "Orca to read the title screen")
    play(page)


# xdotool's name of a key and the name the page gets
KEYS = {"Tab": "Tab", "shift+Tab": "Tab", "Return": "Enter", "Left": "ArrowLeft", "Right": "ArrowRight",
        "Up": "ArrowUp", "Down": "ArrowDown", "Escape": "Escape", "F1": "F1", "F2": "F2"}


def press(page, key):
    """One key through the X server, as a keyboard sends it; waits until it reaches the page, which
    it does not when the screen reader keeps it."""
    name = KEYS[key]
    before = page.js(f"window.keysIn[{json.dumps(name)}] || 0")
    subprocess.run(["xdotool", "key", key], check=True)
    end = time.monotonic() + 20
    while page.js(f"window.keysIn[{json.dumps(name)}] || 0") == before:
        if time.monotonic() > end:
            fail(f"the key {key} did not reach the page: Orca kept it")
        time.sleep(0.05)


def hears(words, what=None, since=0, seconds=60):
    """Waits until Orca has said the words (after the first `since` characters it said)."""
    until(lambda: words in said()[since:], what or f"Orca to say {words}", seconds)


def record(page, mode):
    return page.js(f"(() => {{ try {{ return Module.FS.readFile('/txt/{mode}/1.txt', {{encoding: 'utf8'}}); }}"
                   " catch (e) { return ''; } })()").split("\n")[:-1]


moves = [(3, 7), (3, 8), (4, 7), (4, 8), (5, 7), (5, 8), (6, 7), (6, 8), (7, 7)]


def cellname(x, y):
    return "abcdefghijklmno"[x] + str(15 - y)


def walk(page, cursor, x, y):
    keys = ["Right" if x > cursor[0] else "Left"] * abs(x - cursor[0])
    keys += ["Down" if y > cursor[1] else "Up"] * abs(y - cursor[1])
    cursor[:] = [x, y]
    for key in keys + ["Return"]:
        press(page, key)


def heard(transcript, what):
    """The transcript of a part of the run, for the test's output."""
    print(f"orca: Orca said, {what}:\n{transcript}", flush=True)


def play(page):
    # The page's first words: the game's name, what it is and its keys.
    for words in ("五子棋", "棋盘游戏", "方向键在棋盘上移动"):
        hears(words, f"Orca to say {words} at the page's load")
    start = len(said())
    heard(said(), "at the page's load")
    press(page, "Tab")
    until(lambda: said().count("人人对战") >= 2, "Orca to say 人人对战 highlighted")
    press(page, "Return")
    until(lambda: page.js("document.title") == "五子棋 · 人人对战", "the game screen")
    cursor = [7, 7]
    # Against the board's top edge: the cursor stays on h15.
    for _ in range(8):
        press(page, "Up")
    cursor = [7, 0]
    hears("超出棋盘", "Orca to say the arrow met the edge")
    for n, (x, y) in enumerate(moves):
        walk(page, cursor, x, y)
        stone = f"{'黑棋' if n % 2 == 0 else '白棋'} {cellname(x, y)}"
        hears(stone)
        if n == 0:
            # The same cell again: taken.
            before = len(said())
            press(page, "Return")
            hears("d8 已有黑棋", "Orca to say the cell is taken", before)
    hears("黑棋获胜")
    # Each stone where the keys put it: an arrow kept by the screen reader would put one elsewhere.
    want = " ".join(f"{n + 1} {x} {y} {1 if n == len(moves) - 1 else 0}" for n, (x, y) in enumerate(moves)).split()
    if " ".join(record(page, "pvp")).split() != want:
        fail(f"the record by keys: {record(page, 'pvp')}")
    before = len(said())
    press(page, "Return")
    hears("棋局已结束", "Orca to say the game has ended at a press on the board", before)
    pages = tabs(page)
    press(page, "F1")
    hears("黑棋获胜。上一步 黑棋 h8", "Orca to say the status and the last stone at F1", before)
    press(page, "F2")
    # Orca says the number of the list apart, and its commas as a comma.
    until(lambda: re.search(r"1\s*黑棋 d8\W+2 白棋 d7\W+3 黑棋 e8\W+4 白棋 e7", said()[before:]),
          "Orca to say the stones in order at F2")
    if tabs(page) != pages or not page.js(ON_GAME):
        fail("F1 or F2 was the browser's: a page opened, or the game lost the keys")
    # Tab from the last place (退出) leaves the game for 分享, and Shift+Tab comes back.
    for _ in range(5):
        press(page, "Tab")
    hears("退出", "Orca to say 退出", before)
    before = len(said())
    press(page, "Tab")
    until(lambda: page.js("document.activeElement.id") == "share", "Tab to reach 分享")
    hears("分享", "Orca to say 分享 on Tab from the game", before)
    before = len(said())
    press(page, "shift+Tab")
    until(lambda: page.js(ON_GAME), "Shift+Tab to come back to the game")
    hears("五子棋", "Orca to say the game on Shift+Tab back to it", before)
    hears("退出", "Orca to say where the keys are on Shift+Tab back to the game", before)
    heard(said()[start:], "in a whole 人人对战 by keys")
    # Esc back to the title: it says what it shows, and nothing of the game left behind.
    before = len(said())
    press(page, "Escape")
    hears("人人对战", "Orca to read the title screen again", before)
    if any(w in said()[before:] for w in ("该", "复盘", "获胜")):
        fail(f"the title screen said what the game showed: {said()[before:]!r}")
    pve(page)
    eve(page)
    # 退出: Shift+Tab from 人人对战 goes round to it.
    before = len(said())
    press(page, "shift+Tab")
    hears("退出", "Orca to say 退出", before)
    press(page, "Return")
    hears("游戏已结束", "Orca to say the game has ended at 退出", before)
    heard(said()[before:], "at 退出")
    log = orcalog()
    if "Using focus mode because [embedded | 五子棋]" not in log:
        fail("Orca did not take the game for a focus mode widget")
    if re.search(r"Not using focus mode for \[embedded", log):
        fail("Orca left focus mode on the game")


ON_GAME = "document.activeElement === document.getElementById('game')"


def tabs(page):
    return sum(t["type"] == "page" for t in json.load(urllib.request.urlopen(f"{page.devtools}/json")))


def pve(page):
    """A whole game against the machine by keys: the machine's opening stone said before where
    the keys are, every stone of the person's and of the machine's, and the result."""
    start = len(said())
    press(page, "Down")
    press(page, "Return")
    until(lambda: page.js("document.title") == "五子棋 · 人机对战", "the game screen against the machine")
    hears("黑棋 h8。该人类了。", "Orca to say the machine's opening", start)
    opening = said()[start:]
    if "h8 空" in opening or not re.search(r"黑棋 h8。.*h8 黑棋", opening):
        fail(f"the machine's opening was not said before where the keys are: {opening!r}")
    cursor, taken = [7, 7], {(7, 7)}
    for move in range(2, 225, 2):
        x, y = next((i % 15, i // 15) for i in range(225) if (i % 15, i // 15) not in taken)
        walk(page, cursor, x, y)
        hears(f"白棋 {cellname(x, y)}", since=start)
        def answered():
            t = record(page, "pve")
            return len(t) >= move and t[move - 1].startswith(f"{move} {x} {y} ") and \
                (len(t) > move or not t[move - 1].endswith(" 0"))
        until(answered, f"move {move} and the machine's answer")
        lines = record(page, "pve")
        taken = {tuple(map(int, l.split()[1:3])) for l in lines}
        if not lines[-1].endswith(" 0"):
            break
        _, mx, my, _ = map(int, lines[-1].split())
        hears(f"黑棋 {cellname(mx, my)}", f"Orca to say the machine's answer {cellname(mx, my)}", start)
    result = {"1": "机器获胜", "2": "人类获胜", "3": "平局"}[record(page, "pve")[-1].split()[3]]
    hears(result, f"Orca to say {result}", start)
    # The result last: after the stone that led to it, and after the person's stone before it.
    if said().rfind(f"白棋 {cellname(x, y)}") > said().rfind(result):
        fail(f"Orca said the person's last stone {cellname(x, y)} after the result: {said()[start:]!r}")
    heard(said()[start:], "in a whole 人机对战 by keys")
    before = len(said())
    press(page, "Escape")
    hears("人人对战", "Orca to read the title screen again", before)


def eve(page):
    """The machine against itself: Enter on 开始 puts the keys on 点此继续, and Enter held there
    plays to the end, whose result is said."""
    start = len(said())
    press(page, "Down")
    press(page, "Down")
    press(page, "Return")
    until(lambda: page.js("document.title") == "五子棋 · 机机对战", "the machines' screen")
    hears("开始", "Orca to say the keys are on 开始", start)
    before = len(said())
    press(page, "Return")
    # The keys go to 点此继续 at the game's next frame: an Enter held before then presses 开始.
    until(lambda: page.js("(t => t == '点此继续。' || t.endsWith('复盘。点此继续。'))"
                          "(document.querySelector('#speech p:last-child').textContent)"), "the keys on 点此继续")
    hears("点此继续", "Orca to say the keys went to 点此继续", before)
    subprocess.run(["xdotool", "keydown", "Return"], check=True)
    until(lambda: record(page, "eve")[-1:] and not record(page, "eve")[-1].endswith(" 0"), "the machines' game to end")
    subprocess.run(["xdotool", "keyup", "Return"], check=True)
    lines = record(page, "eve")
    if [int(l.split()[0]) for l in lines] != list(range(1, len(lines) + 1)):
        fail(f"the machines' record by a held Enter: {lines} (a restart in the middle?)")
    result = {"1": "黑棋获胜", "2": "白棋获胜", "3": "平局"}[lines[-1].split()[3]]
    hears(result, f"Orca to say {result} after the held Enter", before)
    stones = sum(said()[before:].count(f"棋 {cellname(*map(int, l.split()[1:3]))}") > 0 for l in lines)
    heard(said()[start:], f"in 机机对战 with Enter held on 点此继续, {stones} of {len(lines)} stones named")
    before = len(said())
    press(page, "Escape")
    hears("人人对战", "Orca to read the title screen again", before)


try:
    main()
finally:
    for process in reversed(started):
        process.terminate()
    for process in started:
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
