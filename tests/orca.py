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
    page = Page(until(lambda: next((t for t in json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json"))
                                    if t["type"] == "page"), None), "the browser's page"))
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
KEYS = {"Tab": "Tab", "Return": "Enter", "Left": "ArrowLeft", "Right": "ArrowRight", "Up": "ArrowUp",
        "Down": "ArrowDown", "Escape": "Escape"}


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


moves = [(3, 7), (3, 8), (4, 7), (4, 8), (5, 7), (5, 8), (6, 7), (6, 8), (7, 7)]


def cellname(x, y):
    return "abcdefghijklmno"[x] + str(15 - y)


def play(page):
    press(page, "Tab")
    until(lambda: said().count("人人对战") >= 2, "Orca to say 人人对战 highlighted")
    press(page, "Return")
    until(lambda: page.js("document.title") == "五子棋 · 人人对战", "the game screen")
    cursor = [7, 7]
    for n, (x, y) in enumerate(moves):
        keys = ["Right" if x > cursor[0] else "Left"] * abs(x - cursor[0])
        keys += ["Down" if y > cursor[1] else "Up"] * abs(y - cursor[1])
        cursor = [x, y]
        for key in keys + ["Return"]:
            press(page, key)
        stone = f"{'黑棋' if n % 2 == 0 else '白棋'} {cellname(x, y)}"
        until(lambda: stone in said(), f"Orca to say {stone}")
    until(lambda: "黑棋获胜" in said(), "Orca to say 黑棋获胜")
    # Each stone where the keys put it: an arrow kept by the screen reader would put one elsewhere.
    record = page.js("Module.FS.readFile('/txt/pvp/1.txt', {encoding: 'utf8'})").split()
    want = " ".join(f"{n + 1} {x} {y} {1 if n == len(moves) - 1 else 0}" for n, (x, y) in enumerate(moves)).split()
    if record != want:
        fail(f"the record by keys: {record}")
    # Esc back to the title: it says what it shows, and nothing of the game left behind.
    before = len(said())
    press(page, "Escape")
    until(lambda: "人人对战" in said()[before:], "Orca to read the title screen again")
    if any(w in said()[before:] for w in ("该", "复盘", "获胜")):
        fail(f"the title screen said what the game showed: {said()[before:]!r}")
    log = orcalog()
    if "Using focus mode because [embedded | 五子棋]" not in log:
        fail("Orca did not take the game for a focus mode widget")
    if re.search(r"Not using focus mode for \[embedded", log):
        fail("Orca left focus mode on the game")
    print("orca: Orca said, in one whole game by keys:\n" + said(), flush=True)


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
