#!/usr/bin/python3
"""The canvas's pixels of the game's screens in headless Chromium at 1, 2 and 3 device pixels a
CSS pixel, written as PNG files: the title, the three game screens, a replay with numbered stones
and the keyboard's highlight on a cell and on a button. For same-pictures-web.sh, which takes
them from two builds and compares them. Also what an idle board costs the page: its main
thread's share and the frames run, over three spans of 10 s.
Usage: same-pictures-web.py URL CHROMIUM_PORT OUT_DIR"""
import base64
import json
import sys
import time
import urllib.request
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests"))
from lib.devtools import Page, poll  # noqa: E402

url, port, out = sys.argv[1], sys.argv[2], sys.argv[3]
target = next(t for t in json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json")) if t["type"] == "page")
page = Page(target)
send, js = page.send, page.js


def until(expression, what, seconds=60):
    if not poll(lambda: js(expression), seconds):
        sys.exit(f"web pictures: waited in vain for {what}")


def canvas():
    return js("Module.canvas.toDataURL('image/png')")


def settle(name):
    """The canvas once two looks in a row, a fifth of a second apart, find it the same."""
    last = canvas()
    for _ in range(300):
        time.sleep(0.2)
        now = canvas()
        if now == last:
            open(f"{out}/{name}.png", "wb").write(base64.b64decode(now.split(",", 1)[1]))
            return
        last = now
    sys.exit(f"web pictures: {name} never settles")


def point(x, y):
    r = js("(r => [r.left, r.top, r.width, r.height])(Module.canvas.getBoundingClientRect())")
    n = 375 if js("document.title") == "五子棋" else 499
    return r[0] + (x + 0.5) * r[2] / n, r[1] + (y + 0.5) * r[3] / n


def click(x, y):
    px, py = point(x, y)
    send("Input.dispatchMouseEvent", type="mouseMoved", x=px, y=py)
    send("Input.dispatchMouseEvent", type="mousePressed", x=px, y=py, button="left", buttons=1, clickCount=1)
    time.sleep(0.1)  # a person's press lasts about this long
    send("Input.dispatchMouseEvent", type="mouseReleased", x=px, y=py, button="left", buttons=0, clickCount=1)


def idle():
    send("Performance.enable")
    busy = lambda: {m["name"]: m["value"] for m in send("Performance.getMetrics")["metrics"]}["TaskDuration"]
    for _ in range(3):
        was, wall, timers = busy(), time.monotonic(), js("window.timers")
        time.sleep(10)  # the span measured, not a wait for anything
        share = (busy() - was) / (time.monotonic() - wall)
        print(f"web pictures: idle board {100 * share:.2f} % of the main thread, {js('window.timers') - timers} frames in 10 s")


def tab():
    for kind in ("keyDown", "keyUp"):
        send("Input.dispatchKeyEvent", type=kind, key="Tab", code="Tab", windowsVirtualKeyCode=9, nativeVirtualKeyCode=9)


def titled(text):
    until(f"document.title == {json.dumps(text)}", text)


def cell(x, y):
    return 62 + 25 * x + 12, 62 + 25 * y + 12


def record(n):
    until(f"""(() => {{ try {{ return Module.FS.readFile('/txt/pvp/1.txt', {{encoding: 'utf8'}}).split('\\n').length > {n}; }}
                      catch (e) {{ return false; }} }})()""", f"{n} moves recorded")


send("Page.enable")
send("Runtime.enable")
# The game sets a timer for every frame it waits for: counted from before the page's own scripts.
send("Page.addScriptToEvaluateOnNewDocument", source="""
    window.timers = 0;
    const timer = window.setTimeout;
    window.setTimeout = function (...args) { ++window.timers; return timer.apply(this, args); };""")
for density in (1, 2, 3):
    metrics = {"width": 600, "height": 700, "deviceScaleFactor": density, "mobile": False}
    send("Emulation.setDeviceMetricsOverride", **metrics)
    send("Page.navigate", url=url)
    until("typeof Module == 'object' && Module.calledRun === true && document.title == '五子棋'", "the game")
    want = round(min(600, 700, 700 - 96) * density)
    until(f"Module.canvas.width == {want}", f"a canvas of {want} pixels")
    settle(f"{density}-title")
    click(60, 220)
    titled("五子棋 · 人人对战")
    settle(f"{density}-pvp")
    for m in [(3, 3), (4, 4), (5, 3), (11, 12)]:
        click(*cell(*m))
    record(4)
    settle(f"{density}-pvp-stones")
    if density == 1:
        idle()
    js("document.getElementById('game').focus()")
    tab()
    settle(f"{density}-pvp-key-cell")
    tab()
    tab()
    settle(f"{density}-pvp-key-button")
    click(470, 440)  # 重玩
    click(30, 330)  # 棋局1, the game just played, numbered
    settle(f"{density}-pvp-replay")
    click(470, 480)
    titled("五子棋")
    click(60, 275)
    titled("五子棋 · 人机对战")
    settle(f"{density}-pve")
    click(470, 480)
    titled("五子棋")
    click(60, 325)
    titled("五子棋 · 机机对战")
    settle(f"{density}-eve")
    click(470, 410)  # 开始
    settle(f"{density}-eve-started")
    # The next density starts from empty records, as this one did.
    js("new Promise(r => { const d = indexedDB.deleteDatabase('gomoku'); d.onsuccess = d.onerror = d.onblocked = () => r(true); })")
    send("Page.navigate", url="about:blank")
print("web pictures: taken")
