#!/usr/bin/python3
"""The engine's levels in the page, in headless Chromium over the DevTools protocol: a game at 大师
played to its end, each machine move within 2 s of the person's and no long task (over 50 ms) on
the page's main thread while the engine thinks in its worker, the record right; 重玩 in the
middle of a search; and a page that cannot load the engine, which says so once and plays 入门.
Usage: web-levels.py URL CHROMIUM_PORT WORK_DIR. Prints a line per step and the figures; at the
first failure a picture of the page in WORK_DIR/levels-failure.png, and status 1."""
import base64
import glob
import json
import os
import shutil
import sys
import urllib.request

from lib import devtools
from webserve import serve

url, port, work = sys.argv[1], sys.argv[2], sys.argv[3]

# Kept by every page from before its own scripts: what went wrong in it (an uncaught error, a
# refusal of its Content-Security-Policy), the long tasks of its main thread, the presses, the
# game's frames (each waits on a timer), and for each request to the engine's worker when it was
# asked, answered, and the first picture put up after its answer.
WATCH = """
    window.faults = [];
    addEventListener('error', e => faults.push(`${e.message} at ${e.filename}:${e.lineno}`));
    addEventListener('unhandledrejection', e => faults.push(String(e.reason)));
    addEventListener('securitypolicyviolation', e => faults.push(`${e.effectiveDirective} refused ${e.blockedURI}`));
    window.longTasks = [];
    new PerformanceObserver(l => l.getEntries().forEach(e => longTasks.push([e.startTime, e.duration])))
        .observe({entryTypes: ['longtask']});
    window.presses = [];
    addEventListener('mousedown', () => presses.push(performance.now()), true);
    window.frames = [];
    const timer = window.setTimeout;
    window.setTimeout = function (...args) { frames.push(performance.now()); return timer.apply(this, args); };
    window.asks = [];
    const Real = window.Worker;
    window.Worker = function (...args) {
        const worker = new Real(...args), post = worker.postMessage;
        worker.postMessage = function (message) {
            asks.push({asked: performance.now(), level: message.level});
            return post.call(this, message);
        };
        worker.addEventListener('message', () => { asks[asks.length - 1].answered = performance.now(); });
        return worker;
    };
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
        const last = asks[asks.length - 1];
        if (last && last.answered && !last.shown) last.shown = performance.now();
        window.shownAs = document.title;
        return put.apply(this, args);
    };"""

TEXT = "未能载入更高的难度，机器改按入门下棋"
figures = {}


class Failed(Exception):
    pass


class Page(devtools.Page):
    def __init__(self):
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json", timeout=60))
        super().__init__(next(t for t in targets if t["type"] == "page"))
        self.uncaught = []  # the errors the console shows as uncaught, the worker's too
        self.send("Page.enable")
        self.send("Runtime.enable")
        self.send("Page.addScriptToEvaluateOnNewDocument", source=WATCH)

    def send(self, method, **params):
        self.id += 1
        self.ws.send(json.dumps({"id": self.id, "method": method, "params": params}))
        while True:
            reply = json.loads(self.ws.recv())
            if reply.get("method") == "Runtime.exceptionThrown":
                details = reply["params"]["exceptionDetails"]
                self.uncaught.append(f"{details.get('text', '')} {details.get('exception', {}).get('description', '')}")
            if reply.get("id") == self.id:
                if "error" in reply:
                    raise RuntimeError(f"{method}: {reply['error']}")
                return reply.get("result", {})

    def faultless(self):
        """Nothing went wrong in the page since it was loaded."""
        faults = self.js("faults") + self.uncaught
        self.expect(not faults, f"the page's faults: {faults}")

    def until(self, expression, what, seconds=30):
        if not devtools.poll(lambda: self.js(expression), seconds):
            raise Failed(f"waited in vain for {what}")

    def open(self, address, title="五子棋"):
        """Loads the address afresh (the same address again would only move to its '#'), then
        waits for the first screen's picture, under its page title."""
        self.send("Page.navigate", url="about:blank")
        self.until("location.href == 'about:blank'", "a blank page")
        self.js("window.left = true")
        self.uncaught.clear()
        self.send("Page.navigate", url=address)
        self.until("window.left === undefined && typeof Module == 'object' && Module.calledRun === true",
                   "the game to start")
        self.until(f"window.shownAs == {json.dumps(title)}", f"the screen {title}")

    def point(self, x, y):
        r = self.js("(r => [r.left, r.top, r.width, r.height])(Module.canvas.getBoundingClientRect())")
        n = 375 if self.js("document.title") == "五子棋" else 499
        return r[0] + (x + 0.5) * r[2] / n, r[1] + (y + 0.5) * r[3] / n

    def click(self, x, y):
        """A press on the drawing's pixel, held until the game has run two frames after it, as a
        person's is held over a frame of the game's; then let go."""
        px, py = self.point(x, y)
        self.send("Input.dispatchMouseEvent", type="mouseMoved", x=px, y=py)
        self.send("Input.dispatchMouseEvent", type="mousePressed", x=px, y=py, button="left", buttons=1, clickCount=1)
        self.until("frames.filter(t => t > presses[presses.length - 1]).length >= 2", "frames after the press")
        self.send("Input.dispatchMouseEvent", type="mouseReleased", x=px, y=py, button="left", buttons=0, clickCount=1)

    def record(self, mode):
        return self.js(f"""(() => {{ try {{ return Module.FS.readFile('/txt/{mode}/1.txt', {{encoding: 'utf8'}}); }}
                                    catch (e) {{ return ''; }} }})()""").splitlines()

    def recorded(self, mode, known, what):
        """The record once it holds the lines known and more, up to the first of them (the machine
        may have answered already); the game before stays in the mode's first record until the
        new one's first line is written."""
        grown = lambda: (lambda r: len(r) > len(known) and r[:len(known)] == known)(self.record(mode))
        if not devtools.poll(grown, 30):
            raise Failed(f"waited in vain for {what}: the record is {self.record(mode)}, after {known}")
        return self.record(mode)[:len(known) + 1]

    def said(self):
        return self.js("Array.from(document.querySelectorAll('#speech p'), p => p.textContent)")

    def expect(self, ok, what):
        if not ok:
            raise Failed(what)


def cell(x, y):
    return 62 + 25 * x + 12, 62 + 25 * y + 12


def five(stones, x, y):
    """Whether the stone at (x, y) stands in a line of five or more of its own."""
    c = stones[(x, y)]
    for dx, dy in ((1, 0), (0, 1), (1, 1), (1, -1)):
        n = 1
        for s in (1, -1):
            k = 1
            while stones.get((x + s * k * dx, y + s * k * dy)) == c:
                n, k = n + 1, k + 1
        if n >= 5:
            return True
    return False


def checked(lines, winner):
    """The record's lines: numbered from 1, black on the odd moves, each on an empty cell, no five
    before the last, which makes one for the winner (1 the machine, black) and says so."""
    stones = {}
    for n, line in enumerate(lines, 1):
        number, x, y, state = map(int, line.split())
        if number != n or (x, y) in stones or not (0 <= x < 15 and 0 <= y < 15):
            raise Failed(f"record line {n} is {line!r}: {lines}")
        stones[(x, y)] = 2 if n % 2 else 1
        made = five(stones, x, y)
        if n < len(lines) and (made or state != 0):
            raise Failed(f"record line {n} ({line!r}) makes a five or ends the game before its end: {lines}")
        if n == len(lines) and (not made or state != winner or stones[(x, y)] != (2 if winner == 1 else 1)):
            raise Failed(f"the last line {line!r} is no five of the winner's {winner}: {lines}")
    return stones


def answer_cell(stones):
    """The person's move: the first empty cell along the bottom rows, far from the machine's play."""
    return next((x, y) for y in (14, 13, 12, 11, 10) for x in range(15) if (x, y) not in stones)


page = Page()
page.send("Emulation.setDeviceMetricsOverride", width=800, height=600, deviceScaleFactor=1, mobile=False)
# The records of the games played before, away: each game here is known by its record alone.
page.send("Page.navigate", url="about:blank")
page.send("Storage.clearDataForOrigin", origin=url.rstrip("/"), storageTypes="all")


def long_tasks_seen():
    """the page's long tasks are seen: a script holding the main thread 150 ms is one"""
    page.open(url + "#level=大师")
    page.js("setTimeout(() => { const end = performance.now() + 150; while (performance.now() < end); }), 0")
    page.until("longTasks.some(([start, length]) => length >= 140)", "the long task of 150 ms")


def master_game_to_its_end():
    """人机对战 at 大师 to its end: each machine move within 2 s of the person's, frames and no long task while it thinks, the record right"""
    page.open(url + "#level=大师")
    page.click(60, 275)
    page.until("window.shownAs == '五子棋 · 人机对战'", "the PVE screen")
    stones = {(7, 7): 2}
    lines = ["1 7 7 0"]
    while True:
        x, y = answer_cell(stones)
        page.click(*cell(x, y))
        stones[(x, y)] = 1
        lines = page.recorded("pve", lines, f"the person's move {len(stones)}")
        page.expect(lines[-1].split()[1:3] == [str(x), str(y)], f"the person's move on ({x}, {y}): {lines}")
        if lines[-1].split()[3] != "0":
            break
        lines = page.recorded("pve", lines, f"the machine's move {len(stones) + 1}")
        number, mx, my, state = map(int, lines[-1].split())
        stones[(mx, my)] = 2
        if state != 0:
            break
    checked(lines, 1)
    shot = page.send("Page.captureScreenshot", format="png")["data"]
    open(f"{work}/levels-master.png", "wb").write(base64.b64decode(shot))
    page.until(f"asks.length == {len(lines) // 2} && asks.every(a => a.shown)", "every answer on the screen")
    asks, presses = page.js("asks"), page.js("presses")
    page.expect(all(a["level"] == 4 for a in asks), f"the engine was asked {asks}")
    delays, frames, tasks = [], [], page.js("longTasks")
    for a in asks:
        press = max(p for p in presses if p <= a["asked"])
        delays.append(a["shown"] - press)
        tasks_then = [t for t in tasks if t[0] + t[1] > press and t[0] < a["shown"]]
        page.expect(not tasks_then, f"long tasks while the machine thought: {tasks_then}")
        frames.append(page.js(f"frames.filter(t => t > {a['asked']} && t < {a['answered']}).length"))
        think = a["answered"] - a["asked"]
        page.expect(think < 300 or frames[-1] >= 3, f"{frames[-1]} frames in a search of {think:.0f} ms")
    page.expect(max(delays) < 2000, f"the machine's moves came {[round(d) for d in delays]} ms after the person's")
    figures["master"] = (len(lines), sorted(delays), frames)
    page.faultless()


def restart_drops_the_search():
    """重玩 and 退出 while the machine thinks at 大师: each drops the search at once, and the next game's answers"""
    page.open(url + "#level=4")
    page.click(60, 275)
    page.until("window.shownAs == '五子棋 · 人机对战'", "the PVE screen")
    page.click(*cell(8, 8))
    page.recorded("pve", ["1 7 7 0"], "the person's first move")
    page.until("asks.length == 1", "the engine asked")
    page.click(470, 445)  # 重玩, while the engine thinks
    page.expect(page.js("!asks[0].answered"), "the search had ended before 重玩: nothing to drop")
    page.click(*cell(6, 8))
    page.recorded("pve", ["1 7 7 0", "2 6 8 0"], "the new game's machine move")
    page.until("asks.length == 2 && asks[1].answered", "the new game's answer")
    page.expect(page.js("!asks[0].answered"), "the dropped search answered")
    # 退出 while it thinks: the title at once, and that search never answers either.
    page.click(*cell(5, 8))
    page.until("asks.length == 3", "the engine asked again")
    page.click(470, 480)
    page.until("window.shownAs == '五子棋'", "the title after 退出")
    page.expect(page.js("!asks[2].answered"), "the search had ended before 退出: nothing to drop")
    page.click(60, 275)
    page.until("window.shownAs == '五子棋 · 人机对战'", "the PVE screen again")
    page.click(*cell(9, 9))
    page.until("asks.length == 4 && asks[3].answered", "the next game's answer")
    page.expect(page.js("!asks[2].answered"), "the search dropped by 退出 answered")
    page.faultless()


def engine_missing_plays_entry_level():
    """a site without the engine's files says so once, and its 大师 plays 入门"""
    site = f"{work}/no-engine"
    shutil.copytree("build-web", site)
    for f in glob.glob(f"{site}/engine.*"):
        os.remove(f)
    server = serve(site)
    try:
        page.open(f"http://127.0.0.1:{server.server_address[1]}/#level=大师")
        page.click(60, 275)
        page.until("window.shownAs == '五子棋 · 人机对战'", "the PVE screen")
        lines = ["1 7 7 0"]
        for n, (x, y) in ((2, (0, 14)), (4, (2, 14))):
            page.click(*cell(x, y))
            lines = page.recorded("pve", lines + [f"{n} {x} {y} 0"], f"the machine's move {n + 1} without the engine")
        told = [s for s in page.said() if s == TEXT]
        page.expect(len(told) == 1, f"the live region said {page.said()}")
        page.expect(page.js("document.getElementById('shared').textContent") == TEXT, "the page's note")
        page.faultless()
    finally:
        server.shutdown()
        server.server_close()


def colours_at_their_levels():
    """机机对战 with #black=初级&white=4: each colour asks the engine at its own level; a link after a level opens its game"""
    page.open(url + "#black=初级&white=4")
    page.click(60, 325)
    page.until("window.shownAs == '五子棋 · 机机对战'", "the EVE screen")
    page.click(470, 410)  # 开始
    lines = []
    for n in range(1, 4):
        page.click(240, 470)  # 点此继续: one stone, once the engine has answered
        lines = page.recorded("eve", lines, f"move {n}")
    page.expect(lines[0] == "1 7 7 0", f"the record {lines}")
    page.expect([a["level"] for a in page.js("asks")] == [4, 1], f"the engine was asked {page.js('asks')}")
    page.faultless()
    # A game's link after the levels still opens that game.
    page.open(url + "#level=3&h8i9", "五子棋 · 人人对战")
    page.expect(page.js("document.getElementById('shared').textContent") == "", "the page said something of the link")


for step in (long_tasks_seen, master_game_to_its_end, restart_drops_the_search, colours_at_their_levels,
             engine_missing_plays_entry_level):
    print(f"web-levels: {step.__doc__}", flush=True)
    try:
        step()
    except Exception as failure:
        try:
            shot = page.send("Page.captureScreenshot", format="png")["data"]
            open(f"{work}/levels-failure.png", "wb").write(base64.b64decode(shot))
        except Exception:
            pass
        print(f"web-levels: FAILED: {step.__name__}: {failure}", file=sys.stderr)
        sys.exit(1)
moves, delays, frames = figures["master"]
print(f"figure: 人机对战 at 大师 in the page, a game of {moves} moves: the machine's move on the screen "
      f"{delays[len(delays) // 2]:.0f} ms (median) and {delays[-1]:.0f} ms (worst) after the person's press; "
      f"{min(frames)}-{max(frames)} frames of the game while it thought")
