#!/usr/bin/python3
"""The game in headless Chromium, driven over the DevTools protocol as a person plays it: clicks
and taps at the canvas's pixels, read back from the canvas and from the page's records.
Usage: web.py URL CHROMIUM_PORT WORK_DIR TITLE_REFERENCE
TITLE_REFERENCE: "x,y,luminance;..." points of the title picture. Runs the steps in order and
prints a line per step and the figures; at the first failure it leaves a picture of the failing
step's own page in WORK_DIR/failure.png, prints that page's live region and console, and exits 1."""
import base64
import gzip
import http.client
import json
import os
import shutil
import subprocess
import sys
import time
import traceback
import tempfile
import types
import urllib.parse
import urllib.request

import websocket

from lib import devtools
from webserve import serve

url, port, work, reference = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]

# Every page of the run keeps, from before its own scripts:
# - timers: the timers it has set; the game sets one for every frame it waits for, and one when
#   input wakes it from its sleep;
# - firstPicture: the moment of its first picture, from the start of its loading;
# - shownAs: the page's title its last picture went up under; a screen sets its caption, which
#   names the page, before it draws, so a picture under a screen's title shows that screen;
# - inputAt and frameFrom, numbered in one order: the last press or release, and the last timer
#   callback that set a timer again. The game's frame runs in one: it begins as its wait ends,
#   takes the input that came meanwhile, and ends by waiting for the next. A frameFrom after the
WATCH = """
    window.timers = 0;
    let order = 0, within;
    window.inputAt = window.frameFrom = 0;
    const timer = window.setTimeout;
    window.setTimeout = function (callback, ...rest) {
        ++window.timers;
        if (within !== undefined) window.frameFrom = within;
        if (typeof callback != 'function') return timer.call(this, callback, ...rest);
        return timer.call(this, function (...args) {
            within = ++order;
            try { return callback.apply(this, args); } finally { within = undefined; }
        }, ...rest);
    };
    for (const kind of ['mousedown', 'mouseup', 'touchstart', 'touchend'])
        addEventListener(kind, () => { window.inputAt = ++order; }, true);
    // The mouse's moves, for a failed step's report: a move takes the keyboard's highlight away.
    window.mice = {};
    for (const kind of ['mousemove', 'mouseover', 'mouseenter', 'mouseout'])
        addEventListener(kind, () => { window.mice[kind] = (window.mice[kind] || 0) + 1; }, true);
    // Whether the game sleeps until the page's next input (window.js's nextInput, which alone
    // listens for visibilitychange on the window, as the page captures it), and does not wait
    // for a frame of its own.
    window.asleep = 0;
    const listen = window.addEventListener, unlisten = window.removeEventListener;
    window.addEventListener = function (kind, listener, options) {
        if (this === window && kind == 'visibilitychange' && (options === true || (options && options.capture))) ++window.asleep;
        return listen.call(this, kind, listener, options);
    };
    window.removeEventListener = function (kind, listener, options) {
        if (this === window && kind == 'visibilitychange' && (options === true || (options && options.capture))) --window.asleep;
        return unlisten.call(this, kind, listener, options);
    };
    // A script or anything else the page's Content-Security-Policy refused, told to the test.
    addEventListener('securitypolicyviolation', e => {
        if (typeof refused == 'function')
            refused(`${e.effectiveDirective} refused ${e.blockedURI || 'inline'} at ${e.sourceFile || location.href}:${e.lineNumber}`);
    });
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
        if (window.firstPicture === undefined) window.firstPicture = performance.now();
        window.shownAs = document.title;
        return put.apply(this, args);
    };"""


class Failed(Exception):
    """A check that failed, with the page it was made on."""

    def __init__(self, page, what):
        super().__init__(what)
        self.page = page


def settle(condition, seconds=20):
    """Asks until the condition holds or the time is up; the checks after it say what is wrong."""
    devtools.poll(condition, seconds)


class Page(devtools.Page):
    last = None  # the page spoken to last, which an unforeseen error reports from
    # What went wrong in any page of the run, in the order heard: errors no script caught or that
    # a script wrote to the console as errors, and what the Content-Security-Policy refused. A step
    # that expects some takes them away; the run fails at the end of a step that left any.
    errors = []
    refused = []
    pages = []  # every page of the run, to hear what each said last

    def __init__(self, target=None):
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json"))
        page = target or next(t for t in targets if t["type"] == "page")
        super().__init__(page)
        self.target = page["id"]
        Page.pages.append(self)
        self.console = []
        self.called = []  # the page's calls of bindings added by Runtime.addBinding, by name
        self.network = []  # the Network domain's events, while it is enabled, as (method, params)
        for domain in ("Page", "Runtime", "Log"):
            self.send(f"{domain}.enable")
        self.send("Runtime.addBinding", name="refused")
        self.send("Page.addScriptToEvaluateOnNewDocument", source=WATCH)

    def heard(self, reply):
        """Keeps what the page said of itself in a message that is no answer."""
        method, params = reply.get("method"), reply.get("params", {})
        if method == "Runtime.consoleAPICalled":
            said = " ".join(str(a.get("value", a.get("description", ""))) for a in params["args"])
            self.console.append(said)
            if params["type"] in ("error", "assert"):
                Page.errors.append(f"console: {said}")
        elif method == "Runtime.exceptionThrown":
            details = params["exceptionDetails"]
            Page.errors.append(f"uncaught: {details.get('text', '')} {details.get('exception', {}).get('description', '')}"
                               f" at {details.get('url', '')}:{details.get('lineNumber', '')}")
        elif method == "Log.entryAdded" and params["entry"]["level"] == "error":
            entry = params["entry"]
            # A page of the origin that is not the game's (sw.js read as a document) names no icon,
            # and the browser asks for the usual /favicon.ico, which the site has not.
            if not entry.get("url", "").endswith("/favicon.ico"):
                Page.errors.append(f"log: {entry['source']}: {entry['text']} {entry.get('url', '')}")
        elif method == "Runtime.bindingCalled":
            self.called.append(params["name"])
            if params["name"] == "refused":
                Page.refused.append(params["payload"])
        elif method and method.startswith("Network."):
            self.network.append((method, params))

    def send(self, method, **params):
        return self.sendall((method, params))[-1]

    def sendall(self, *calls):
        """Sends the calls back to back, then waits for every answer."""
        Page.last = self
        first = self.id + 1
        for method, params in calls:
            self.id += 1
            self.ws.send(json.dumps({"id": self.id, "method": method, "params": params}))
        answers = {}
        while len(answers) < len(calls):
            reply = json.loads(self.ws.recv())
            self.heard(reply)
            if reply.get("id", 0) >= first:
                if "error" in reply:
                    raise RuntimeError(f"{calls[reply['id'] - first][0]}: {reply['error']}")
                answers[reply["id"]] = reply.get("result", {})
        return [answers[i] for i in sorted(answers)]

    def expect(self, ok, what):
        if not ok:
            raise Failed(self, what)

    def until(self, expression, what, seconds=20):
        if not devtools.poll(lambda: self.js(expression), seconds):
            raise Failed(self, f"waited in vain for {what}")

    def called_back(self, name, seconds=20):
        """Waits until the page has called the binding of this name."""
        self.ws.settimeout(seconds)
        try:
            while name not in self.called:
                self.heard(json.loads(self.ws.recv()))
        except websocket.WebSocketTimeoutException:
            raise Failed(self, f"waited in vain for the page to call {name}")
        finally:
            self.ws.settimeout(60)
        self.called.remove(name)

    # The page's title for each screen's caption.
    TITLES = {"五子棋": "五子棋", "PVP": "五子棋 · 人人对战", "PVE": "五子棋 · 人机对战", "EVE": "五子棋 · 机机对战"}

    def shown(self, caption, what=None):
        """Waits for a picture of the screen with this caption, under the page's title for it."""
        self.until(f"window.shownAs == {json.dumps(self.TITLES[caption])}", what or f"the {caption} screen")

    def open(self, address):
        """Loads the address, then waits for the title screen's first picture."""
        self.js("window.left = true")  # the document before, not to be taken for the next one
        self.send("Page.navigate", url=address)
        self.until("window.left === undefined && typeof Module == 'object' && Module.calledRun === true",
                   "the game to start")
        self.shown("五子棋", "the title screen")

    def taken(self, before):
        """Waits until the game has run a frame that began after the input sent since `before`
        (the order of the last input then), and so has put up what the input did; or until the
        game has ended."""
        self.until(f"window.inputAt > {before} && window.frameFrom > window.inputAt || "
                   "document.getElementById('game').hidden",
                   "a frame of the game after the input")

    def screen(self):
        """The drawing's size: the title screen's 375 pixels or a game screen's 499."""
        return 375 if self.js("document.title") == "五子棋" else 499

    def point(self, x, y):
        """A drawing pixel's centre on the page, through the canvas's rectangle there."""
        r = self.js("(r => [r.left, r.top, r.width, r.height])(Module.canvas.getBoundingClientRect())")
        n = self.screen()
        return r[0] + (x + 0.5) * r[2] / n, r[1] + (y + 0.5) * r[3] / n

    def click(self, x, y):
        """The left button pressed on the drawing's pixel and let go, each taken by a frame of the
        game: the press is held into a frame after its own, as a person's is."""
        px, py = self.point(x, y)
        # SDL takes a press's place from the last move, as a real pointer always sends one first.
        self.send("Input.dispatchMouseEvent", type="mouseMoved", x=px, y=py)
        before = self.js("window.inputAt")
        self.send("Input.dispatchMouseEvent", type="mousePressed", x=px, y=py, button="left", buttons=1, clickCount=1)
        self.taken(before)
        before = self.js("window.inputAt")
        self.send("Input.dispatchMouseEvent", type="mouseReleased", x=px, y=py, button="left", buttons=0, clickCount=1)
        self.taken(before)

    def tap(self, x, y):
        """A finger's quick tap: its end comes at once, within the frame of its start (a press
        held into a second frame acts again there, as a held mouse button does); then a frame
        of the game takes it."""
        px, py = self.point(x, y)
        before = self.js("window.inputAt")
        self.sendall(("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": px, "y": py}]}),
                     ("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []}))
        self.taken(before)

    def pixels(self, x, y, w=1, h=1):
        """The canvas's pixels over a rectangle of the drawing, as [r, g, b, a, ...]."""
        n = self.screen()
        return self.js(f"""(() => {{
            const c = Module.canvas, k = c.width / {n};
            const d = c.getContext('2d').getImageData(Math.floor({x} * k), Math.floor({y} * k),
                                                      Math.max(1, Math.round({w} * k)), Math.max(1, Math.round({h} * k)));
            return Array.from(d.data); }})()""")

    def luminance(self, x, y):
        r, g, b = self.pixels(x, y)[:3]
        return 0.2126 * r + 0.7152 * g + 0.0722 * b

    # key: (the key's value, its code, Windows' key code)
    KEYS = {"Tab": ("Tab", "Tab", 9), "Enter": ("Enter", "Enter", 13), "Space": (" ", "Space", 32),
            "Escape": ("Escape", "Escape", 27), "Left": ("ArrowLeft", "ArrowLeft", 37),
            "Up": ("ArrowUp", "ArrowUp", 38), "Right": ("ArrowRight", "ArrowRight", 39),
            "Down": ("ArrowDown", "ArrowDown", 40), "Shift": ("Shift", "ShiftLeft", 16)}

    def key(self, name, kind="both", shift=False, repeat=False, text=None):
        """A key pressed and let go ("both"), or only pressed ("down") or let go ("up"); with the
        text it types, as a page's button needs to take Enter."""
        key, code, number = self.KEYS[name]
        event = {"key": key, "code": code, "windowsVirtualKeyCode": number, "nativeVirtualKeyCode": number,
                 "modifiers": 8 if shift else 0, "autoRepeat": repeat, **({"text": text} if text else {})}
        for kind_ in (["keyDown", "keyUp"] if kind == "both" else ["keyDown" if kind == "down" else "keyUp"]):
            self.send("Input.dispatchKeyEvent", type=kind_, **event)

    def keys(self, *names):
        """Keys one after the other; ^ before a name holds Shift over it, pressed before it and let
        go after it, as on a keyboard."""
        for name in names:
            if name.startswith("^"):
                self.key("Shift", "down", shift=True)
            self.key(name.lstrip("^"), shift=name.startswith("^"))
            if name.startswith("^"):
                self.key("Shift", "up")

    def said(self):
        """What the page's live region holds, a line per utterance."""
        return self.js("Array.from(document.querySelectorAll('#speech p'), p => p.textContent)")

    def recorded(self, mode, n):
        """The record once it holds n moves: the game writes each move as it is played."""
        settle(lambda: len(self.record(mode)) >= n)
        return self.record(mode)

    def record(self, mode, n=1):
        return self.js(f"""(() => {{ try {{ return Module.FS.readFile('/txt/{mode}/{n}.txt', {{encoding: 'utf8'}}); }}
                                    catch (e) {{ return ''; }} }})()""").splitlines()


def cell(x, y):
    return 62 + 25 * x + 12, 62 + 25 * y + 12


def title_drawn(on, said=""):
    """The title picture's luminance at the reference's points."""
    for x, y, want in (map(float, p.split(",")) for p in reference.split(";")):
        got = on.luminance(int(x), int(y))
        on.expect(abs(got - want) < 14, f"{said}title pixel ({x:.0f}, {y:.0f}) has luminance {got:.0f}, the picture {want:.0f}")


def stored(on, path=None):
    """A record as the browser's storage holds it, read past the game from a page of the game's
    origin; '' when there is none. Without a path, every record stored, by path."""
    return on.js(f"""new Promise(resolve => {{
        const open = indexedDB.open('gomoku');
        open.onupgradeneeded = () => open.transaction.abort();  // none: make none
        open.onerror = () => resolve({'{}' if path is None else "''"});
        open.onsuccess = () => {{
            const records = open.result.transaction(['records']).objectStore('records'), all = {{}};
            // An entry the page did not write may hold something else than bytes: shown as JSON.
            const text = bytes => ArrayBuffer.isView(bytes) ? new TextDecoder().decode(bytes) : JSON.stringify(bytes);
            records.openCursor().onsuccess = e => {{
                const at = e.target.result;
                if (at) {{
                    all[at.key] = text(at.value);
                    return at.continue();
                }}
                open.result.close();
                resolve({'all' if path is None else f"all[{json.dumps(path)}] || ''"});
            }};
        }};
    }})""")


def photograph(on, name):
    open(f"{work}/{name}", "wb").write(base64.b64decode(on.send("Page.captureScreenshot", format="png")["data"]))


page = Page()
size = {"width": 800, "height": 600, "deviceScaleFactor": 1, "mobile": False}
page.send("Emulation.setDeviceMetricsOverride", **size)
seen = types.SimpleNamespace()  # what a step leaves to the steps after it
figures = {}


def title_picture():
    """the title picture"""
    page.open(url)
    title_drawn(page)
    figures["start"] = page.js("window.firstPicture")
    # The first load in a browser just started also starts its own machinery: five more, each a
    # first visit's download (no cache, no service worker), give the page's own time.
    page.send("Network.enable")
    page.sendall(("Network.setCacheDisabled", {"cacheDisabled": True}), ("Network.setBypassServiceWorker", {"bypass": True}))
    figures["again"] = []
    for _ in range(5):
        page.open(url)
        figures["again"].append(page.js("window.firstPicture"))
    page.sendall(("Network.setCacheDisabled", {"cacheDisabled": False}), ("Network.setBypassServiceWorker", {"bypass": False}))
    page.send("Network.disable")
    photograph(page, "title.png")


# The page's files a visitor's browser fetches before the title, each with its type.
FETCHED = {"index.html": "text/html", "page.js": "text/javascript", "gomoku.js": "text/javascript",
           "gomoku.wasm": "application/wasm", "gomoku.data": "application/octet-stream"}


def ask(path, coding):
    """A request to the page's server as a client of its own makes it: with this Accept-Encoding
    header, or none; the answer's status, headers (lower-case names) and body as sent."""
    address = urllib.parse.urlsplit(url)
    connection = http.client.HTTPConnection(address.hostname, address.port, timeout=60)
    try:
        connection.putrequest("GET", path, skip_accept_encoding=True)
        if coding is not None:
            connection.putheader("Accept-Encoding", coding)
        connection.endheaders()
        answer = connection.getresponse()
        return answer.status, {k.lower(): v for k, v in answer.getheaders()}, answer.read()
    finally:
        connection.close()


def served_compressed_where_taken():
    """the page's files go to the browser compressed, to a client that takes none as they are; the tab's icon is small"""
    page.network.clear()
    page.send("Network.enable")
    page.sendall(("Network.setCacheDisabled", {"cacheDisabled": True}), ("Network.setBypassServiceWorker", {"bypass": True}))
    page.open(url)
    path = lambda address: urllib.parse.urlsplit(address).path.rsplit("/", 1)[-1] or "index.html"
    responses = lambda: {p["requestId"]: p["response"] for m, p in page.network if m == "Network.responseReceived"}
    finished = lambda: {p["requestId"]: p["encodedDataLength"] for m, p in page.network if m == "Network.loadingFinished"}
    settle(lambda: page.js("0") == 0 and {path(r["url"]) for i, r in responses().items() if i in finished()} >= set(FETCHED))
    page.sendall(("Network.setCacheDisabled", {"cacheDisabled": False}), ("Network.setBypassServiceWorker", {"bypass": False}))
    page.send("Network.disable")
    got, sent = responses(), finished()
    figures["sent"] = {}
    for name, kind in FETCHED.items():
        asked = [i for i, r in got.items() if path(r["url"]) == name and r["url"].startswith(url)]
        page.expect(len(asked) == 1, f"{name} fetched {len(asked)} times")
        headers = {k.lower(): v for k, v in got[asked[0]]["headers"].items()}
        coding = headers.get("content-encoding")
        page.expect(coding in ("br", "gzip"), f"{name} sent with Content-Encoding {coding}")
        page.expect(headers.get("content-type") == kind, f"{name} sent as {headers.get('content-type')}")
        page.expect("accept-encoding" in headers.get("vary", "").lower(), f"{name} sent with Vary {headers.get('vary')}")
        size = os.path.getsize(f"build-web/{name}")
        copy = os.path.getsize(f"build-web/{name}.{'br' if coding == 'br' else 'gz'}")
        # What came over the network: the copy and the answer's headers.
        page.expect(sent.get(asked[0], size) < copy + 1000, f"{name}: {sent.get(asked[0])} bytes came for a copy of {copy}")
        figures["sent"][name] = sent[asked[0]], size, coding
    # The tab's icon, which the browser fetches with the title: small. The manifest's smallest,
    # for the home screen, comes once, for the manifest alone.
    icons = [path(p["request"]["url"]) for m, p in page.network
             if m == "Network.requestWillBeSent" and path(p["request"]["url"]).startswith("icon-")]
    page.expect(icons.count("icon-192.png") <= 1 and set(icons) <= {"icon-32.png", "icon-192.png"},
                f"the page fetched the icons {icons} with its title")
    icon = page.js("""(async () => {
        const link = document.querySelector("link[rel~='icon']"), bytes = (await (await fetch(link.href)).arrayBuffer()).byteLength;
        const picture = new Image();
        picture.src = link.href;
        await picture.decode();
        return [link.getAttribute('href'), bytes, picture.naturalWidth, picture.naturalHeight];
    })()""")
    page.expect(icon[1] < 2048 and icon[2:] == [32, 32], f"the tab's icon {icon[0]}: {icon[1]} bytes, {icon[2]} × {icon[3]}")
    # Any client: each coding it takes, the copy of it; none, or none that there is, the file as it is.
    wasm = open("build-web/gomoku.wasm", "rb").read()
    copies = {"br": open("build-web/gomoku.wasm.br", "rb").read(), "gzip": open("build-web/gomoku.wasm.gz", "rb").read()}
    for header, want in [(None, None), ("identity", None), ("gzip", "gzip"), ("br", "br"), ("gzip, deflate, br", "br"),
                         ("br;q=0, gzip", "gzip"), ("gzip;q=0.5, br;q=0.8", "br"), ("deflate", None), ("*", "br")]:
        status, headers, body = ask("/gomoku.wasm", header)
        what = f"gomoku.wasm to a client that takes {header!r}"
        page.expect(status == 200 and headers.get("content-type") == "application/wasm" and
                    headers.get("vary") == "Accept-Encoding", f"{what}: {status} {headers}")
        page.expect(headers.get("content-encoding") == want, f"{what}: sent as {headers.get('content-encoding')}")
        page.expect(body == (copies[want] if want else wasm) and int(headers["content-length"]) == len(body),
                    f"{what}: {len(body)} bytes, not the {want or 'plain'} file")
        if want == "gzip":
            page.expect(gzip.decompress(body) == wasm, f"{what}: the copy is not the file")
    # A copy older than its file is stale: the file goes as it is.
    with tempfile.TemporaryDirectory() as folder:
        open(f"{folder}/a.js", "w").write("var a = 1;\n" * 100)
        open(f"{folder}/a.js.gz", "wb").write(gzip.compress(b"var a = 0;\n" * 100))
        os.utime(f"{folder}/a.js.gz", (time.time() - 60, time.time() - 60))
        stale = serve(folder)
        try:
            connection = http.client.HTTPConnection("127.0.0.1", stale.server_address[1], timeout=60)
            connection.request("GET", "/a.js", headers={"Accept-Encoding": "gzip"})
            answer = connection.getresponse()
            body = answer.read()
            connection.close()
        finally:
            stale.shutdown()
            stale.server_close()
        page.expect(answer.getheader("Content-Encoding") is None and body == b"var a = 1;\n" * 100,
                    f"a stale copy was sent: {answer.getheader('Content-Encoding')}, {body[:20]!r}")


# The records' database of the page before its own store, as that page wrote it.
OLD_RECORDS = json.load(open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "web-old-records.json")))
MAKE_OLD_RECORDS = """(fixture => new Promise((resolve, reject) => {
    const open = indexedDB.open(fixture.name, fixture.version);
    open.onupgradeneeded = () => {
        const store = open.result.createObjectStore(fixture.store, {keyPath: fixture.keyPath, autoIncrement: fixture.autoIncrement});
        for (const i of fixture.indexes)
            store.createIndex(i.name, i.keyPath, {unique: i.unique, multiEntry: i.multiEntry});
        for (const e of fixture.entries) {
            const value = {timestamp: new Date(e.timestamp), mode: e.mode};
            if ("contents" in e) {
                const bytes = new TextEncoder().encode(e.contents), buffer = new Uint8Array(e.buffer);
                buffer.set(bytes);
                value.contents = buffer.subarray(0, bytes.length);
            }
            store.put(value, e.key);
        }
    };
    open.onsuccess = () => { open.result.close(); resolve(true); };
    open.onerror = () => reject(open.error);
}))"""


def said_replay(on, n, lines):
    """Waits for the replay of 棋局n to be said, and checks it names the record's moves."""
    on.until(f"Array.from(document.querySelectorAll('#speech p')).some(p => p.textContent.includes('复盘棋局{n},'))",
             f"the replay of 棋局{n} said")
    said = next(t for t in reversed(on.said()) if f"复盘棋局{n}," in t)
    moves_ = [tuple(map(int, l.split())) for l in lines]
    want = "，".join(f"{ste} {'黑棋' if ste % 2 else '白棋'} {'abcdefghijklmno'[x]}{15 - y}" for ste, x, y, _ in moves_)
    on.expect(said.endswith(want + "。"), f"棋局{n} replayed as {said!r}, its record {lines}")


def old_records_carried_over_once():
    """records kept by the page before its own store: carried over once, and 棋局1..3 replay them"""
    # A browser that has only ever had the page before, with its database as that page wrote it,
    # made from a document of the game's origin without the game.
    reader = tab()
    reader.send("Page.navigate", url=url + "sw.js")
    reader.until("location.pathname.endsWith('/sw.js') && document.readyState == 'complete'", "a page of the origin")
    reader.send("Storage.clearDataForOrigin", origin=url.rstrip("/"), storageTypes="indexeddb")
    reader.js(f"{MAKE_OLD_RECORDS}({json.dumps(OLD_RECORDS)})")
    page.open(url)
    files = {e["key"].removeprefix("/txt/"): e["contents"] for e in OLD_RECORDS["entries"] if "contents" in e}
    for path, text in files.items():
        got = page.js(f"Module.FS.readFile('/txt/{path}', {{encoding: 'utf8'}})")
        page.expect(got == text, f"txt/{path} carried over as {got!r}")
    got = stored(page)
    page.expect(got == files, f"the store holds {got}")
    page.until("indexedDB.databases().then(d => !d.some(d => d.name == '/txt'))", "the old database gone")
    page.click(60, 220)
    page.shown("PVP")
    for n in (1, 2, 3):
        page.click(30, 330 + 50 * (n - 1))
        said_replay(page, n, files[f"pvp/{n}.txt"].splitlines())
    # A new game, then the old database as it was: what it holds is never read again.
    page.click(470, 440)  # 重玩
    page.click(*cell(0, 14))
    settle(lambda: stored(page, "pvp/1.txt") == "1 0 14 0\n")
    page.expect(stored(page, "pvp/1.txt") == "1 0 14 0\n", f"the new game stored: {stored(page)}")
    reader.js(f"{MAKE_OLD_RECORDS}({json.dumps(OLD_RECORDS)})")
    page.open(url)
    for n, text in enumerate(["1 0 14 0\n", files["pvp/1.txt"], files["pvp/2.txt"]], 1):
        got = page.js(f"Module.FS.readFile('/txt/pvp/{n}.txt', {{encoding: 'utf8'}})")
        page.expect(got == text, f"pvp/{n}.txt with the old database back: {got!r}")
    urllib.request.urlopen(f"http://127.0.0.1:{port}/json/close/{reader.target}")


moves = [(3, 7), (3, 8), (4, 7), (4, 8), (5, 7), (5, 8), (6, 7), (6, 8), (7, 7)]


def pvp_black_wins():
    """player versus player, a few moves, black wins"""
    page.click(60, 220)
    page.shown("PVP")
    for m in moves:
        page.click(*cell(*m))
    lines = page.recorded("pvp", 9)
    page.expect(len(lines) == 9 and lines[-1] == "9 7 7 1", f"pvp record {lines}")
    page.expect(page.luminance(*cell(3, 7)) < 90, "no black stone on (3, 7)")
    page.expect(page.luminance(*cell(3, 8)) > 170, "no white stone on (3, 8)")
    seen.pvp = lines
    seen.played = page.pixels(62 + 75, 62 + 175, 25, 25)
    photograph(page, "pvp.png")


def reload_keeps_records_replay_numbers_them():
    """a reload keeps the records; 棋局1 replays the game numbered"""
    page.open(url)
    page.expect(page.record("pvp") == seen.pvp, f"pvp record after the reload: {page.record('pvp')}")
    page.click(60, 220)
    page.shown("PVP")
    page.click(30, 330)

    def differ():
        replayed = page.pixels(62 + 75, 62 + 175, 25, 25)
        return sum(1 for i in range(0, len(seen.played), 4) if seen.played[i:i + 3] != replayed[i:i + 3])
    settle(lambda: page.luminance(*cell(3, 7)) < 90 and differ() > 5)
    page.expect(page.luminance(*cell(3, 7)) < 90, "the replay shows no black stone on (3, 7)")
    page.expect(differ() > 5, f"no number on the first stone ({differ()} pixels differ)")
    for m in moves[1:]:
        stone = page.luminance(*cell(*m))
        page.expect(stone < 90 or stone > 170, f"the replay shows no stone on {m}")


def tap_plays_once():
    """a tap plays a stone, once"""
    page.click(470, 440)  # 重玩
    page.tap(*cell(10, 10))
    lines = page.recorded("pvp", 1)
    page.expect(lines == ["1 10 10 0"], f"pvp record after a tap: {lines}")
    page.expect(page.luminance(*cell(10, 10)) < 90, "no black stone on (10, 10) after a tap")


def machine_opens_on_centre():
    """against the machine: its stone on the centre"""
    page.click(470, 480)
    page.shown("五子棋", "the title screen")
    page.click(60, 275)
    page.shown("PVE")
    settle(lambda: page.luminance(*cell(7, 7)) < 90)  # the machine moves in a frame of its own
    page.expect(page.luminance(*cell(7, 7)) < 90, "the machine did not open on the centre")


def idle_board_screen_sleeps():
    """idle on a board screen"""
    page.send("Performance.enable")
    metric = lambda: {m["name"]: m["value"] for m in page.send("Performance.getMetrics")["metrics"]}["TaskDuration"]
    busy, wall, timers = metric(), time.monotonic(), page.js("window.timers")
    time.sleep(10)  # the span measured, not a wait for anything
    figures["idle"] = (metric() - busy) / (time.monotonic() - wall)
    figures["frames"] = frames = page.js("window.timers") - timers
    page.expect(frames < 10, f"an idle board screen ran {frames} frames in 10 s")
    # The game before stays in 1.txt until this game's record starts, and may have begun alike
    # (the records carried over hold one): this game's is the one that moved it to 2.txt.
    before = page.record("pve")
    page.click(*cell(3, 3))
    settle(lambda: page.record("pve", 2) == before and len(page.record("pve")) >= 3)
    lines = page.record("pve")
    page.expect(page.record("pve", 2) == before, f"the pve game before is not 棋局2: {page.record('pve', 2)}, not {before}")
    page.expect(len(lines) == 3 and lines[:2] == ["1 7 7 0", "2 3 3 0"], f"pve record {lines}")


def eve_tap_plays_one_move():
    """the machine against itself: a tap on 点此继续 plays one move"""
    page.click(470, 480)
    page.shown("五子棋", "the title screen")
    page.click(60, 325)
    page.shown("EVE")
    page.tap(470, 410)  # 开始
    page.tap(240, 470)
    lines = page.recorded("eve", 1)
    page.expect(lines == ["1 7 7 0"], f"eve record {lines}")


def resize(metrics):
    """The page at another size or pixel density, and the game's canvas fitted to it."""
    page.send("Emulation.setDeviceMetricsOverride", **metrics)
    # An idle game sleeps until the page hears something; the emulated density alone may not wake it.
    page.send("Input.dispatchMouseEvent", type="mouseMoved", x=1, y=1)
    # The largest square the page holds, less the strip of the share button where the page is nearly square.
    w, h = metrics["width"], metrics["height"]
    want = round(min(w, h, max(w, h) - 96) * metrics["deviceScaleFactor"])
    page.until(f"Module.canvas.width == {want} && Module.canvas.height == {want}", f"a canvas of {want} pixels")
    return want


def twice_the_size_plays_at_the_cells():
    """the page at twice the size"""
    resize(dict(size, width=1600, height=1200))
    page.click(470, 480)
    page.shown("五子棋", "the title screen")
    page.click(60, 220)
    page.shown("PVP")
    for m in [(0, 0), (14, 14), (14, 0), (0, 14), (7, 3)]:
        page.click(*cell(*m))
    lines = page.recorded("pvp", 5)
    page.expect([l.split()[1:3] for l in lines] == [["0", "0"], ["14", "14"], ["14", "0"], ["0", "14"], ["7", "3"]],
                f"pvp record at twice the size {lines}")
    resize(size)


def share_offered(on):
    """Whether the page gives its share button to a screen reader, and shows it enabled."""
    nodes = on.send("Accessibility.getFullAXTree")["nodes"]
    told = any(n.get("name", {}).get("value") == "分享这盘棋的链接" and not n.get("ignored") for n in nodes)
    shown = on.js("(b => !!b && b.getClientRects().length > 0 && !b.disabled)(document.getElementById('share'))")
    return told, shown


def ended_quietly(how):
    """The game ended by 退出: the page says so, with no error, and the share button gone with it."""
    page.until("!document.getElementById('again').hidden", f"the page to say the game has ended ({how})")
    page.expect(page.js("document.activeElement.id") == "again", f"the focus is not on 再玩一次 ({how})")
    # What the game had the page listen to has gone with it: keys and clicks where it was reach
    # nothing of it.
    page.key("Escape")
    page.send("Input.dispatchMouseEvent", type="mousePressed", x=60, y=60, button="left", buttons=1, clickCount=1)
    page.send("Input.dispatchMouseEvent", type="mouseReleased", x=60, y=60, button="left", buttons=0, clickCount=1)
    found = flaws()
    page.expect(not found, f"the game's end ({how}): {found}")
    page.expect(share_offered(page) == (False, False),
                f"分享 after the game has ended ({how}), told to a screen reader and shown: {share_offered(page)}")


def played_again():
    """再玩一次 pressed by its key: a new game on its title screen, 分享 back with it."""
    page.js("document.getElementById('again').focus()")  # where the page put it; the click since took it away
    page.key("Enter", text="\r")  # the page's own button takes its keys
    # The page that said so has a game that ran and a title too: the new one shows its game.
    page.until("typeof Module == 'object' && Module.calledRun === true && !document.getElementById('game').hidden && "
               "document.title == '五子棋' && window.shownAs == '五子棋'", "a new game")
    page.expect(share_offered(page) == (True, True), f"分享 in the new game, told and shown: {share_offered(page)}")


def exit_ends_game_page_offers_new_one():
    """退出 by a click and by keys ends the game with no uncaught error and takes 分享 away; 再玩一次 brings both back"""
    page.click(470, 480)
    page.shown("五子棋", "the title screen")
    page.expect(share_offered(page) == (True, True), f"分享 on the title screen, told and shown: {share_offered(page)}")
    flaws()
    page.click(320, 350)
    ended_quietly("a click")
    # The focus put elsewhere, Tab reaches it again: after the browser's own places, if Tab goes on
    # from where the focus was.
    page.js("document.activeElement.blur()")
    for _ in range(3):
        page.keys("Tab")
        if page.js("document.activeElement.id") == "again":
            break
    page.expect(page.js("document.activeElement.id") == "again", "Tab does not reach 再玩一次")
    played_again()
    # The title's 退出 by the keyboard, the game asleep until it: it ends in its wait for the page's
    # input, not for its next frame.
    page.keys("Tab", "Tab", "Tab", "Tab")
    page.until("document.querySelector('#speech p:last-child').textContent == '退出。'", "退出 said")
    page.until("window.asleep > 0", "the title asleep until the next input")
    page.keys("Enter")
    ended_quietly("Enter")
    played_again()
    warnings = [c for c in page.console if c.startswith("gomoku:")]
    page.expect(not warnings, f"the game complained: {warnings}")


# Sharp at every pixel density: the canvas has the device's pixels, the text is drawn at that size
# (its strokes' edges stay about a device pixel wide, as a picture stretched would not keep them)
# and a tap lands on its cell.
def edges(x, y, w, h):
    """Of the pixels with some ink in a white-on-black text, the share that are neither ink nor
    background: the soft edges of the strokes."""
    px = page.pixels(x, y, w, h)
    levels = [0.2126 * px[i] + 0.7152 * px[i + 1] + 0.0722 * px[i + 2] for i in range(0, len(px), 4)]
    inked = [v for v in levels if v > 24]
    return sum(1 for v in inked if v < 200) / max(1, len(inked)), len(inked)


def sharpness(metrics, what):
    want = resize(metrics)
    if page.js("document.title") != "五子棋":  # from the board of the size before
        page.click(470, 480)
        page.shown("五子棋", "the title screen")
    page.click(60, 220)
    page.shown("PVP")
    page.until(f"Module.canvas.width == {want}", f"a canvas of {want} pixels")
    page.tap(*cell(9, 4))
    lines = page.recorded("pvp", 1)
    page.expect(lines == ["1 9 4 0"], f"{what}: pvp record after a tap {lines}")
    page.expect(page.luminance(*cell(9, 4)) < 90, f"{what}: no black stone on (9, 4) after a tap")
    soft, ink = edges(180, 10, 200, 36)
    print(f"figure: {what}: canvas {want} pixels, the heading's soft edge pixels {100 * soft:.0f} % of {ink} inked",
          flush=True)
    return soft


def sharp_at_every_density():
    """sharp at every pixel density: a phone at 1, 2 and 3 device pixels a CSS pixel, a 2500-pixel page"""
    phone = {"width": 390, "height": 844, "mobile": True}
    soft = {d: sharpness(dict(phone, deviceScaleFactor=d), f"phone at {d}x") for d in (1, 2, 3)}
    # A stretched picture keeps its share of soft pixels at every size; text drawn at the size has
    # edges a pixel wide whatever the size, so the share falls as the pixels get denser.
    page.expect(soft[2] < 0.75 * soft[1] and soft[3] < 0.6 * soft[1], f"text as soft at density 2 and 3 as at 1: {soft}")
    large = sharpness({"width": 2500, "height": 2500, "deviceScaleFactor": 1, "mobile": False}, "a 2500-pixel page")
    page.expect(large < 0.4 * soft[1], f"text on a 2500-pixel page as soft as at 390: {large} against {soft[1]}")
    resize(size)


# Offline: a server of our own over a copy of the page, stopped after the first visit; then a new
# build of the page, whose version replaces the kept files.
def kept():
    """The names of the service worker's caches and whether it controls the page."""
    return page.js("(async () => [await caches.keys(), !!navigator.serviceWorker.controller])()")


def version(site):
    return open(f"{site}/sw.js").read().split('const version = "')[1].split('"')[0]


def installable_and_offline():
    """installable, and playable offline after one visit"""
    seen.site = site = f"{work}/site"
    shutil.copytree("build-web", site)
    server = serve(site)
    seen.offline = offline = f"http://127.0.0.1:{server.server_address[1]}/"
    page.open(offline)
    page.until("navigator.serviceWorker.getRegistration().then(r => !!(r && r.active))", "the service worker")
    seen.version = first = version(site)
    page.until(f"caches.keys().then(k => k.length == 1 && k[0] == '{first}')", "the page's files kept")
    errors = page.send("Page.getInstallabilityErrors")["installabilityErrors"]
    page.expect(errors == [], f"the page cannot be installed: {errors}")
    server.shutdown()
    server.server_close()
    # Five visits more, served by the service worker alone: the title's time from its cache.
    figures["kept"] = []
    for _ in range(5):
        page.open(offline)
        page.expect(kept() == [[first], True], f"offline: not served by the service worker: {kept()}")
        figures["kept"].append(page.js("window.firstPicture"))
    title_drawn(page, "offline: ")
    page.click(60, 220)
    page.shown("PVP", "the PVP screen offline")
    page.click(*cell(7, 7))
    page.click(*cell(8, 7))
    page.expect(page.recorded("pvp", 2) == ["1 7 7 0", "2 8 7 0"], f"offline: pvp record {page.record('pvp')}")
    page.open(offline)
    page.expect(page.record("pvp") == ["1 7 7 0", "2 8 7 0"], f"offline: pvp record after a reload {page.record('pvp')}")


def new_build_replaces_kept_files():
    """a new build's version replaces the kept files"""
    site, offline = seen.site, seen.offline
    with open(f"{site}/index.html", "a") as f:
        f.write("<!-- a new build -->\n")
    subprocess.run(["cmake", f"-DSITE={site}", "-P", "platform/web/offline.cmake"], check=True)
    second = version(site)
    page.expect(second != seen.version, "the new build has the old version")
    server = serve(site, int(offline.split(":")[2].strip("/")))
    page.open(offline)
    page.until(f"caches.keys().then(k => k.length == 1 && k[0] == '{second}')", "the new version's files, alone")
    page.expect("a new build" in page.js(f"caches.open('{second}').then(c => c.match('index.html')).then(r => r.text())"),
                "the new version keeps the old page")
    server.shutdown()
    server.server_close()
    page.open(offline)
    page.expect(page.record("pvp") == ["1 7 7 0", "2 8 7 0"], f"offline, new version: pvp record {page.record('pvp')}")
    page.open(url)


def unstored(reason):
    """What the player is told when the records cannot be stored."""
    return f"棋谱无法保存（{reason}），本页关闭后，新下的棋局不会留下。"


def told_once(on, reason):
    """The page says, once, on the page and through its live region, why the records are not stored."""
    on.until("!document.getElementById('unstored').hidden", "the page to say that the records are not stored")
    shown = on.js("document.getElementById('unstored').textContent")
    on.expect(shown == unstored(reason), f"the page says {shown!r}")
    said = [t for t in on.said() if "棋谱" in t]
    on.expect(said == [unstored(reason)], f"the live region says {said}")


def refused_storage_plays_says_once():
    """a browser that refuses storage still plays, and says so once"""
    page.send("Page.addScriptToEvaluateOnNewDocument",
              source="Object.defineProperty(window, 'indexedDB', {get() { throw new DOMException('refused', 'SecurityError'); }});")
    page.open(url)
    page.click(60, 220)
    page.shown("PVP")
    page.click(*cell(7, 7))
    page.click(*cell(8, 8))
    page.expect(page.recorded("pvp", 2) == ["1 7 7 0", "2 8 8 0"], f"pvp record without storage {page.record('pvp')}")
    told_once(page, "浏览器不允许本页保存数据")
    warnings = [c for c in page.console if c.startswith("gomoku:")]
    page.expect(len(warnings) == 1, f"the console says {warnings}")


def keys_focus_name_title_said():
    """keys alone: the focus on the game, its role, name and keys, the title said, 人人对战 chosen"""
    page.open(url)  # the storage is still refused: the records live in the page's memory
    page.expect(page.js("document.activeElement === document.getElementById('game')"), "the focus is not on the game")
    nodes = page.send("Accessibility.getFullAXTree")["nodes"]
    game = [n for n in nodes if n.get("role", {}).get("value") == "application"]
    page.expect(game and game[0].get("name", {}).get("value") == "五子棋" and
                "方向键" in game[0].get("description", {}).get("value", ""), f"the game in the accessibility tree: {game}")
    # The game's first words bring what the page is and its keys, which a screen reader does not
    # say of the game's element at the page's load.
    help = page.js("document.getElementById('keyhelp').textContent")
    page.expect(page.said()[-1:] == ["五子棋。人人对战，人机对战，机机对战，退出。棋盘游戏。" + help], f"the title said {page.said()}")
    page.keys("Tab")
    page.until("document.querySelector('#speech p:last-child').textContent == '人人对战。'", "人人对战 said")
    page.keys("Enter")
    page.shown("PVP")


cursor = [7, 7]


def walk(x, y):
    """Arrows from the board's cursor to the cell, then Enter."""
    names = ["Right" if x > cursor[0] else "Left"] * abs(x - cursor[0])
    names += ["Down" if y > cursor[1] else "Up"] * abs(y - cursor[1])
    cursor[:] = [x, y]
    page.keys(*names, "Enter")


def keys_pvp_each_move_said():
    """keys alone: a game between two players, each move said"""
    for n, m in enumerate(moves):
        walk(*m)
        if n == 0:
            page.until("Array.from(document.querySelectorAll('#speech p'))"
                       ".some(p => p.textContent.includes('黑棋 d8。该白棋了。开局后不能复盘。'))", "the first move said")
    page.until("Module.FS.analyzePath('/txt/pvp/1.txt').exists && "
               "Module.FS.readFile('/txt/pvp/1.txt', {encoding: 'utf8'}).split('\\n').length > 9", "the ninth move")
    lines = page.record("pvp")
    page.expect(lines == [f"{n + 1} {x} {y} {1 if n == 8 else 0}" for n, (x, y) in enumerate(moves)],
                f"pvp record by keys {lines}")
    said = page.said()
    page.expect(said[-1].endswith("黑棋 h8。黑棋获胜。"), f"the last move said {said[-1:]}")


def keys_replay_said_as_list():
    """keys alone: 重玩, then 棋局1 said as a list"""
    page.keys("Tab", "Tab", "Tab", "Tab", "Enter", "^Tab", "^Tab", "^Tab", "Enter")
    page.until("document.querySelector('#speech p:last-child').textContent.includes('复盘模式')", "the replay said")
    # The keys come faster than the frames: the line may begin with what the frames before said
    # (重玩's, 棋局1's), and end with the button's name, where the keys are.
    said = page.said()[-1]
    said = said[said.find("复盘模式。"):].removesuffix("棋局1。")
    page.expect(said == "复盘模式。复盘棋局1,黑棋胜。" + "，".join(
        f"{n + 1} {'黑棋' if n % 2 == 0 else '白棋'} {'abcdefghijklmno'[x]}{15 - y}" for n, (x, y) in enumerate(moves)) + "。",
        f"the replay said {said}")


def keys_whole_pve_game():
    """keys alone: Esc, the title says itself alone, a whole game against the machine"""
    page.keys("Escape")
    page.shown("五子棋", "the title screen")
    said = page.said()
    page.expect(len(said) == 1 and said[0].startswith("五子棋。人人对战，人机对战，机机对战，退出。") and
                not any(w in said[0] for w in ("该", "复盘", "棋局")), f"the title screen said {said}")
    page.keys("Down", "Enter")
    page.shown("PVE")
    # The cursor from h8 to a8 and back, a cell at a time, each said on a line of its own: with the
    # game's own lines, more than a short game would say, however the keys fall into frames.
    for key, column in [("Left", c) for c in "gfedcba"] + [("Right", c) for c in "bcdefgh"]:
        page.keys(key)
        page.until(f"document.querySelector('#speech p:last-child').textContent.startsWith('{column}8 ')", f"{column}8 said")
    cursor[:] = [7, 7]
    taken = {(7, 7)}  # this game's stones: the record of the game before stays in 1.txt until move 2
    for move in range(2, 225, 2):
        x, y = next((i % 15, i // 15) for i in range(225) if (i % 15, i // 15) not in taken)
        walk(x, y)
        # This move in this game's record, then the machine's answer, or the game's end with it.
        page.until(f"(t => t.length >= {move} && t[{move - 1}].startsWith('{move} {x} {y} ') && "
                   f"(t.length > {move} || / [123]$/.test(t[{move - 1}])))("
                   "(() => { try { return Module.FS.readFile('/txt/pve/1.txt', {encoding: 'utf8'}).trim().split('\\n'); }"
                   " catch (e) { return ['']; } })())", f"move {move} and its answer")
        taken = {tuple(map(int, l.split()[1:3])) for l in page.record("pve")}
        if not page.record("pve")[-1].endswith(" 0"):
            break
    lines = page.record("pve")
    page.expect(lines[-1].split()[3] in "123", f"the game against the machine did not end: {lines[-1:]}")
    said = page.said()
    page.expect(any(s.endswith(("机器获胜。", "人类获胜。", "平局。")) for s in said[-2:]), f"the result said {said[-2:]}")
    # All of a screen's lines stay, its first one too, however long the game: a line taken away
    # under a screen reader's reading place throws the reader out of the game.
    page.expect(said[0].startswith("人机对战。") and len(said) > 20, f"the screen's first line went: {said[:1]}, "
                f"{len(said)} lines")


def keys_eve_enter_held_to_the_end():
    """keys alone: the machine against itself, Enter held on 点此继续 to the end"""
    page.keys("Escape")
    page.shown("五子棋", "the title screen")
    page.keys("Down", "Down", "Enter")
    page.shown("EVE")
    page.keys("Enter")  # 开始, which puts the keys on 点此继续 at the game's next frame
    page.until("(t => t == '点此继续。' || t.endsWith('复盘。点此继续。'))"
               "(document.querySelector('#speech p:last-child').textContent)", "the keys said on 点此继续")
    page.key("Enter", "down")
    page.until("(() => { try { return / [123]$/.test(Module.FS.readFile('/txt/eve/1.txt', {encoding: 'utf8'}).trim()); }"
               " catch (e) { return false; } })()", "the machines' game to end", 60)
    page.key("Enter", "up")
    lines = page.record("eve")
    page.expect([int(l.split()[0]) for l in lines] == list(range(1, len(lines) + 1)), f"eve record by keys {lines}")
    nodes = page.send("Accessibility.getFullAXTree")["nodes"]
    texts = [n.get("name", {}).get("value") for n in nodes if n.get("role", {}).get("value") == "StaticText"]
    page.expect(page.said()[-1] in texts, f"the last utterance {page.said()[-1:]} is not in the accessibility tree")
    print(f"web: keys: against the machine in {len(page.record('pve'))} moves, the machines in {len(lines)} moves")


def visit(address):
    """A fresh page at an address whose '#' part a same-page navigation would only scroll to."""
    page.send("Page.navigate", url="about:blank")
    page.until("location.href == 'about:blank'", "a blank page")
    page.send("Page.navigate", url=address)
    page.until("typeof Module == 'object' && Module.calledRun === true", "the game to start")


def link_opens_game_share_sends_it():
    """a link's #moves opens its game as a replay; 分享, reached by Tab, sends it as a link"""
    sent = "d8d7e8e7f8f7g8g7h8"
    try:  # headless Chromium writes the clipboard only when allowed
        page.send("Browser.grantPermissions", permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
    except RuntimeError as e:
        print(f"web: the clipboard is not granted: {e}")
    visit(f"{url}#{sent}")
    page.shown("PVP", "the linked game on the two-player screen")
    page.until("Array.from(document.querySelectorAll('#speech p')).some(p => p.textContent.includes('复盘棋谱,黑棋胜。'))",
               "the replay's result said")
    for i, m in enumerate(moves):
        stone = page.luminance(62 + 25 * m[0] + 16, 62 + 25 * m[1] + 20)  # below its number, off the grid
        page.expect(stone < 90 if i % 2 == 0 else stone > 170, f"the linked game shows no {'black' if i % 2 == 0 else 'white'} stone on {m}")
    # Beside the game's square, never over it.
    box = page.js("""(() => { const b = document.getElementById('share').getBoundingClientRect(),
                                c = Module.canvas.getBoundingClientRect();
                              return [b.top >= c.bottom || b.left >= c.right, b.width > 0 && b.height > 0]; })()""")
    page.expect(box == [True, True], f"the share button lies over the game or is not shown: {box}")
    page.expect(page.js("document.getElementById('share').getAttribute('aria-label')").startswith("分享"),
                "the share button has no name for a screen reader")
    # In the page's Tab order after the game, which a Tab from the game's last place leaves for it.
    # (The order is read from the page, and the button is then focused and pressed by its key.)
    order = page.js("""(() => { const b = document.getElementById('share');
                                return b.tabIndex >= 0 && !b.disabled && b.offsetParent !== null &&
                                       !!(b.compareDocumentPosition(document.getElementById('game')) & Node.DOCUMENT_POSITION_PRECEDING); })()""")
    page.expect(order, "the share button is not in the Tab order after the game")
    page.js("document.getElementById('share').focus()")
    page.expect(page.js("document.activeElement.id") == "share", "the share button takes no focus")
    page.key("Space")  # a button is pressed at the key's release
    link = f"{url.split('#')[0]}#{sent}"
    page.until(f"document.getElementById('shared').textContent.includes({json.dumps(link)})", "the page saying the link")
    page.until(f"document.querySelector('#speech p:last-child').textContent.includes({json.dumps(link)})",
               "the link said in the live region")
    if page.js("document.getElementById('shared').textContent").startswith("已复制"):
        got = page.js("navigator.clipboard.readText().catch(e => '')")
        page.expect(got in ("", f"{link}\n{sent}"), f"the clipboard holds {got!r}")


def numbered(m, black):
    """Whether the canvas shows a stone of the colour on the cell with its number's ink across its
    middle: light on a black stone, dark on a white one; a stone with no number has almost none."""
    if (page.luminance(62 + 25 * m[0] + 16, 62 + 25 * m[1] + 20) < 90) != black:
        return False
    middle = page.pixels(62 + 25 * m[0] + 6, 62 + 25 * m[1] + 7, 12, 10)
    lum = [0.2126 * middle[i] + 0.7152 * middle[i + 1] + 0.0722 * middle[i + 2] for i in range(0, len(middle), 4)]
    ink = sum(1 for v in lum if (v > 128) == black) / len(lum)
    return ink >= (0.1 if black else 0.04)


def played_game_shared_opens_numbered():
    """a game played here and sent by 分享 opens from its link, every stone numbered"""
    visit(url)
    page.shown("五子棋", "the title")
    page.click(60, 220)
    page.shown("PVP")
    # White's five along the top, with a two-figure number on its last stone.
    played = [(7, 7), (2, 2), (9, 9), (3, 2), (11, 11), (4, 2), (13, 13), (5, 2), (1, 13), (6, 2)]
    for m in played:
        page.click(*cell(*m))
    lines = page.recorded("pvp", len(played))
    page.expect(len(lines) == len(played) and lines[-1] == "10 6 2 2", f"pvp record {lines}")
    page.expect(not any(numbered(m, i % 2 == 0) for i, m in enumerate(played)), "a stone played shows a number")
    page.js("document.getElementById('share').focus()")
    page.key("Space")
    sent = "".join(f"{chr(ord('a') + x)}{15 - y}" for x, y in played)
    link = f"{url.split('#')[0]}#{sent}"
    page.until(f"document.getElementById('shared').textContent.includes({json.dumps(link)})", "the page saying the link")
    # For the desktops' builds to open (tests/travel.sh), when the run keeps it.
    open(f"{work}/shared-link", "w").write(link)
    visit(link)
    page.shown("PVP", "the linked game on the two-player screen")
    for i, m in enumerate(played):
        settle(lambda: numbered(m, i % 2 == 0))
        page.expect(numbered(m, i % 2 == 0), f"no numbered {'black' if i % 2 == 0 else 'white'} stone on {m}")


def bad_link_opens_title_says_why():
    """a link whose game cannot be opened opens the title, and the page says why"""
    visit(f"{url}#h8h8")
    page.shown("五子棋", "the title after a bad link")
    reason = "打不开这个棋局：第 2 步下在已有棋子的地方。"
    page.until(f"document.getElementById('shared').textContent == {json.dumps(reason)}", "the reason on the page")
    page.expect(any(reason in line for line in page.said()), f"the live region said {page.said()}")


def keys_tab_leaves_game_comes_back():
    """keys alone: Tab from the last place leaves the game, Shift+Tab comes back to it"""
    on_game = "document.activeElement === document.getElementById('game')"
    last_said = "document.querySelector('#speech p:last-child').textContent"
    # The machines' screen's places: 棋局1, 棋局2, 棋局3, 重玩, 退出, 开始, 点此继续; the step before
    # left the keyboard on 点此继续, the last, with nothing of the page's own after it.
    page.expect(page.js(on_game), "the game does not have the keys")
    page.keys("^Tab")
    page.until(f"{last_said} == '开始。'", "Shift+Tab to 开始")
    # Let go once the game has taken it: the release of the Tab that reached the last place is the
    # game's, else the game takes the next Tab for the same key held on.
    page.key("Tab", "down")
    page.until(f"{last_said} == '点此继续。'", "Tab to 点此继续")
    page.key("Tab", "up")
    page.keys("^Tab")
    page.until(f"{last_said} == '开始。'", "Shift+Tab after a Tab let go on the last place, to 开始")
    page.keys("Tab")
    page.until(f"{last_said} == '点此继续。'", "Tab to 点此继续")
    page.js("window.leftGame = 0; document.getElementById('game').addEventListener('focusout', () => ++window.leftGame)")
    page.keys("Tab")
    page.until(f"window.leftGame > 0 && !({on_game})", "Tab from the last place to leave the game")
    # Shift held from outside the game through two Tabs: the first comes back to the game, on its
    # last place, and the second is the game's, one place back.
    page.key("Shift", "down", shift=True)
    page.key("Tab", shift=True)
    page.until(on_game, "Shift+Tab to come back to the game")
    page.key("Tab", shift=True)
    page.until(f"{last_said} == '开始。'", "the game's Shift+Tab, Shift held since before the game had the keys, to reach 开始")
    page.key("Shift", "up")
    page.keys("Tab")
    page.until(f"{last_said} == '点此继续。'", "Tab, Shift let go, to go on to 点此继续")
    page.expect(page.js(on_game), "Tab to the last place left the game")
    # Shift+Tab on the first place goes round to the last: the game is the page's first part, and
    # Tab from its last place is its way out.
    page.keys("^Tab", "^Tab", "^Tab", "^Tab", "^Tab", "^Tab")
    page.until(f"{last_said} == '棋局1。'", "Shift+Tab to the first place, 棋局1")
    page.keys("^Tab")
    page.until(f"{last_said} == '点此继续。'", "Shift+Tab on the first place to go round to 点此继续")
    page.expect(page.js(on_game), "Shift+Tab on the first place left the game")


def tab():
    """A new tab of the browser, blank."""
    made = urllib.request.Request(f"http://127.0.0.1:{port}/json/new?about:blank", method="PUT")
    return Page(json.load(urllib.request.urlopen(made)))


kept_game = [(2, 2), (3, 3), (4, 4)]


def one_tab_keeps_records_other_takes_over():
    """one tab keeps the records: another says so, and takes the game over with its last game"""
    page.send("Page.navigate", url="about:blank")  # lets go of the records
    seen.first, seen.second = first, second = tab(), tab()
    first.send("Page.bringToFront")
    first.open(url)
    first.click(60, 220)
    first.shown("PVP")
    for m in kept_game:
        first.click(*cell(*m))
    second.send("Page.bringToFront")
    second.send("Page.navigate", url=url)
    noted = "(take => take != null && !take.hidden)(document.getElementById('take'))"
    second.until(noted, "the note that the game is open in another tab")
    said = second.js("document.getElementById('say').textContent")
    second.expect(said == "五子棋已在另一个标签页中打开", f"the second tab says {said}")
    # The note's button is the one thing the tab can do: it has the keys, and Enter presses it.
    second.until("document.activeElement.id == 'take'", "the keys on 在这里玩 in the second tab")
    second.key("Enter", text="\r")
    second.until("document.getElementById('note').hidden && document.title == '五子棋'", "the game to move to the second tab")
    second.until("document.activeElement.id == 'game'", "the keys back on the game in the second tab")
    first.until(noted, "the note in the tab that gave the game up")
    first.until("document.activeElement.id == 'take'", "the keys on 在这里玩 in the tab that gave the game up")
    second.shown("五子棋", "the title screen in the second tab")
    second.click(60, 220)
    second.shown("PVP")
    second.click(30, 330)  # 棋局1
    colours = list(zip(kept_game, ("black", "white", "black")))
    shows = lambda m, colour: (lambda stone: stone < 90 if colour == "black" else stone > 170)(second.luminance(*cell(*m)))
    settle(lambda: all(shows(m, colour) for m, colour in colours))
    for m, colour in colours:
        second.expect(shows(m, colour), f"the take-over's replay shows no {colour} stone on {m}")


def stale_tab_takes_no_input():
    """the tab that gave the game up takes no keys, clicks or taps, and says nothing new"""
    first, second = seen.first, seen.second
    second.click(470, 440)  # 重玩
    for m in [(10, 10), (11, 11)]:
        second.click(*cell(*m))
    first.send("Page.bringToFront")
    # The game's own listeners are on the canvas, the document and the window: these, added last,
    # hear what would reach them. A player may take the note away and the focus back to the game.
    first.js("""(() => {
        window.heard = [];
        for (const kind of ['keydown', 'keyup', 'mousedown', 'mouseup', 'touchstart', 'touchend'])
            for (const target of [window, document, Module.canvas])
                target.addEventListener(kind, () => window.heard.push(kind));
        document.getElementById('note').hidden = true;
        Module.canvas.focus();
    })()""")
    # The game takes what reached it in the frame after the input; a wait woken with the frame's,
    # set after it, ends after that frame.
    frame = "new Promise(resolve => { dispatchEvent(new Event('resize')); setTimeout(() => resolve(true), 0); })"
    picture = "crypto.subtle.digest('SHA-1', new Uint8Array(Module.canvas.getContext('2d').getImageData(0, 0, " \
              "Module.canvas.width, Module.canvas.height).data)).then(h => Array.from(new Uint8Array(h)).join())"
    first.js(frame)
    before = first.record("pvp"), first.said(), first.js(picture)
    first.keys("Left", "Up", "Enter", "Space")
    x, y = first.point(*cell(5, 5))
    for kind, buttons in (("mouseMoved", 0), ("mousePressed", 1), ("mouseReleased", 0)):
        first.send("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", buttons=buttons, clickCount=1)
    x, y = first.point(*cell(6, 6))
    first.sendall(("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]}),
                  ("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []}))
    first.js(frame)
    heard = first.js("window.heard")
    first.expect(heard == [], f"the game's listeners heard {heard}")
    after = first.record("pvp"), first.said(), first.js(picture)
    first.expect(after[0] == before[0], f"the stale tab's record went from {before[0]} to {after[0]}")
    first.expect(after[1] == before[1], f"the stale tab said {after[1][len(before[1]):] or after[1]}")
    first.expect(after[2] == before[2], "the stale tab's picture changed")


def stale_tab_erases_nothing():
    """the tab that gave the game up erases none of the games played since"""
    second = seen.second
    # A tab writes a record to storage in a transaction started by the very call that changed it;
    # storage runs a read started after it only once that write is done, so these reads see it.
    got = stored(second, "pvp/1.txt")
    second.expect(got == "1 10 10 0\n2 11 11 0\n", f"stored 1.txt: {got!r}")
    got = stored(second, "pvp/2.txt")
    second.expect(got == "1 2 2 0\n2 3 3 0\n3 4 4 0\n", f"stored 2.txt: {got!r}")


def reload_right_after_move_keeps_it():
    """a reload 0 ms after a move keeps it, ten times"""
    first, second = seen.first, seen.second
    second.send("Page.bringToFront")
    for i in range(10):
        second.open(url)
        second.until("document.getElementById('note').hidden", "the game in the reloaded tab")
        second.click(60, 220)
        second.shown("PVP")
        # The page reloads in the task right after the one in which the move's record was written.
        second.js("""(() => {
            window.before = true;
            const close = Module.FS.close;
            Module.FS.close = stream => {
                const result = close(stream);
                if ((stream.path || '').startsWith('/txt/')) setTimeout(() => location.reload(), 0);
                return result;
            };
        })()""")
        x, y = second.point(*cell(i, 14 - i))
        second.send("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        second.send("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="left", buttons=1, clickCount=1)

        def reloaded():
            try:  # the tab answers nothing while it is between two pages
                return second.js("window.before === undefined && typeof Module == 'object' && Module.calledRun === true")
            except RuntimeError:
                return False
        settle(reloaded)
        got = stored(second, "pvp/1.txt")
        second.expect(got == f"1 {i} {14 - i} 0\n", f"try {i + 1}: stored 1.txt after a reload 0 ms after the move: {got!r}")
        second.send("Input.dispatchMouseEvent", type="mouseReleased", x=x, y=y, button="left", buttons=0, clickCount=1)
    for t in (first, second):
        urllib.request.urlopen(f"http://127.0.0.1:{port}/json/close/{t.target}")


def kept_pvp(on):
    """The three games of player versus player in storage, newest first, read at one moment."""
    records = stored(on)
    return [records.get(f"pvp/{n}.txt", "") for n in (1, 2, 3)]


def tab_closed_at_first_move_keeps_games_whole():
    """a tab closed at the instant of a game's first move: the kept games stay whole, never shifted half-way"""
    reader = tab()  # a page of the game's origin that reads the storage and plays no game
    reader.send("Page.navigate", url=url + "sw.js")
    reader.until("location.pathname.endsWith('/sw.js') && document.readyState == 'complete'", "a page of the origin")
    kept = kept_pvp(reader)
    reader.expect(all(kept) and len(set(kept)) == 3, f"three games kept to begin with: {kept}")
    outcomes = []
    for i in range(10):
        player = tab()
        player.open(url)
        player.until("document.getElementById('note').hidden", "the game in the new tab")
        player.click(60, 220)
        player.shown("PVP")
        # The tab is closed from outside the moment the new game's first file is closed: in the
        # middle of the move that starts the record.
        player.send("Runtime.addBinding", name="closeMe")
        player.js("""(() => {
            const close = Module.FS.close;
            Module.FS.close = stream => {
                const result = close(stream);
                if ((stream.path || '').endsWith('/pvp/.1.txt.new')) closeMe('');
                return result;
            };
        })()""")
        x, y = player.point(*cell(i, 12 - i))  # cells no game kept before holds
        player.send("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        player.send("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="left", buttons=1, clickCount=1)
        player.called_back("closeMe")
        urllib.request.urlopen(f"http://127.0.0.1:{port}/json/close/{player.target}")
        # Every game is on a cell of its own: three games kept whole are three different files. A
        # rotation half done leaves a game twice, or none in 1.txt. (The closed tab's write may
        # land after this read, even after the next tab has read the storage: the tries are
        # checked alike whenever it lands.)
        after = kept_pvp(reader)
        reader.expect(all(after) and len(set(after)) == 3, f"try {i + 1}: after the tab closed, kept {after}")
        outcomes.append(after[0] == f"1 {i} {12 - i} 0\n")
    print(f"web: closed at the first move: the new game found kept at once {sum(outcomes)} times in {len(outcomes)}",
          flush=True)
    urllib.request.urlopen(f"http://127.0.0.1:{port}/json/close/{reader.target}")


def out_of_quota_keeps_games_says_once():
    """out of storage quota: no kept game lost or shifted, the player told once; space back stores the game"""
    origin = url.rstrip("/")
    page.send("Page.navigate", url="about:blank")  # lets go of the records; its own storage is refused
    player = tab()
    player.open(url)
    before = kept_pvp(player)
    player.send("Storage.overrideQuotaForOrigin", origin=origin, quotaSize=1)
    # The storage goes on answering from the space it last found for a while (up to half a
    # minute in Chromium): a scratch database of the page's, written until the storage refuses it,
    # shows that it knows.
    player.until("""new Promise(resolve => {
        const open = indexedDB.open('scratch');
        open.onupgradeneeded = () => open.result.createObjectStore('s');
        open.onsuccess = () => {
            const t = open.result.transaction(['s'], 'readwrite');
            t.objectStore('s').put(new Uint8Array(64), 'k');
            t.oncomplete = () => { open.result.close(); resolve(false); };
            t.onabort = () => { open.result.close(); resolve(t.error && t.error.name == 'QuotaExceededError'); };
        };
        open.onerror = () => resolve(false);
    })""", "the storage to refuse for want of space", 90)
    player.click(60, 220)
    player.shown("PVP")
    for m in [(1, 13), (2, 13)]:
        player.click(*cell(*m))
    lines = player.recorded("pvp", 2)
    player.expect(lines == ["1 1 13 0", "2 2 13 0"], f"pvp record out of quota {lines}")
    # Read after both moves' writes, which the storage has settled by then.
    player.expect(kept_pvp(player) == before, f"kept {before}, out of quota {kept_pvp(player)}")
    told_once(player, "浏览器的存储空间已满")
    player.send("Storage.overrideQuotaForOrigin", origin=origin)
    player.click(*cell(3, 13))
    want = ["1 1 13 0\n2 2 13 0\n3 3 13 0\n"] + before[:2]
    settle(lambda: kept_pvp(player) == want)
    player.expect(kept_pvp(player) == want, f"with space again, kept {kept_pvp(player)}, not {want}")
    player.expect(player.js("document.getElementById('unstored').hidden"), "the page still says the records are not stored")
    player.js("new Promise(resolve => indexedDB.deleteDatabase('scratch').onsuccess = () => resolve(true))")
    urllib.request.urlopen(f"http://127.0.0.1:{port}/json/close/{player.target}")


def injected_markup_runs_nothing():
    """the page's Content-Security-Policy: a script written into the page does not run, and is reported"""
    page.open(url)
    policy = page.js("(m => m ? m.content : '')(document.querySelector('meta[http-equiv=\"Content-Security-Policy\"]'))")
    page.expect("script-src 'self' 'wasm-unsafe-eval'" in policy, f"the page's policy: {policy!r}")
    found = flaws()
    page.expect(not found, f"the game's own page: {found}")
    # Markup as a hole in a page would let it in: an inline script, a handler, a javascript:
    # address, and text run as code (eval, and a timer's text) from a script of the page's.
    ran = page.send("Runtime.evaluate", returnByValue=True, allowUnsafeEvalBlockedByCSP=False, expression="""(() => {
        window.injected = [];
        document.body.insertAdjacentHTML('beforeend', '<img id="injected" src="icon-32.png" onload="injected.push(\\'handler\\')">');
        const script = document.createElement('script');
        script.textContent = "injected.push('script')";
        document.body.append(script);
        document.body.insertAdjacentHTML('beforeend', '<a id="link" href="javascript:injected.push(\\'link\\')">x</a>');
        document.getElementById('link').click();
        try { eval("injected.push('eval')"); } catch (e) { injected.push(e.name); }
        setTimeout("injected.push('timer')", 0);
        return true;
    })()""")
    page.expect(ran["result"].get("value") is True, f"the markup was not put in: {ran}")
    page.until("document.getElementById('injected').complete && new Promise(r => setTimeout(() => r(true), 0))",
               "the injected picture's load")
    settle(lambda: page.js("0") == 0 and len(Page.refused) >= 5)
    got = page.js("window.injected")
    page.expect(got == ["EvalError"], f"what the injected markup ran: {got}")
    refused = Page.refused[:]
    Page.refused.clear()
    page.expect(len(refused) == 5, f"the policy reported {refused}")
    # The browser says each in its console too.
    Page.errors[:] = [e for e in Page.errors if "Content Security Policy" not in e]
    # The game plays on.
    page.click(60, 220)
    page.shown("PVP", "the two players' screen under the policy")
    page.send("Page.navigate", url="about:blank")  # lets go of the records, for the audits' tab


def put_in_store(on, entries):
    """Entries put into the page's store as something else than the page might have put them,
    from a page of the game's origin: [key, JavaScript expression of the value, or None to delete]."""
    on.js("""(entries => new Promise((resolve, reject) => {
        const open = indexedDB.open('gomoku', 1);
        open.onupgradeneeded = () => { open.result.createObjectStore('records'); open.result.createObjectStore('marks'); };
        open.onsuccess = () => {
            const t = open.result.transaction(['records', 'marks'], 'readwrite');
            t.objectStore('marks').put(true, 'carried');
            for (const [key, value] of entries)
                value === null ? t.objectStore('records').delete(key) : t.objectStore('records').put(eval(value), key);
            t.oncomplete = () => { open.result.close(); resolve(true); };
            t.onabort = () => { open.result.close(); reject(t.error); };
        };
        open.onerror = () => reject(open.error);
    }))(%s)""" % json.dumps(entries))


def origin_page():
    """A page of the game's origin that reads and writes its storage and plays no game."""
    reader = tab()
    reader.send("Page.navigate", url=url + "sw.js")
    reader.until("location.pathname.endsWith('/sw.js') && document.readyState == 'complete'", "a page of the origin")
    return reader


UNSTORED = "document.getElementById('unstored').textContent"
LATIN = "/[A-Za-z]/.test(document.getElementById('unstored').textContent + document.getElementById('shared').textContent)"


def entries_not_records_skipped_rest_stored():
    """entries of the store that are no record are skipped, said once in Chinese; the rest are read, and every game stored"""
    page.send("Page.navigate", url="about:blank")  # lets go of the records
    reader = origin_page()
    reader.send("Storage.clearDataForOrigin", origin=url.rstrip("/"), storageTypes="indexeddb")
    kept = "1 0 0 0\n2 1 1 0\n3 2 2 0\n"
    bad = [["pvp/1.txt", "({a: 1})"], ["pve/1.txt", "42"], ["pvp/..", "new TextEncoder().encode('1 3 3 0\\n')"]]
    put_in_store(reader, bad + [["pvp/2.txt", f"new TextEncoder().encode({json.dumps(kept)})"]])
    player = tab()
    player.open(url)
    skipped = "浏览器的存储里有 3 项不是棋谱，已略过；其余的棋谱照常保存。"
    player.until(f"document.getElementById('shared').textContent == {json.dumps(skipped)}", "the page to say what it skipped")
    said = [t for t in player.said() if "棋谱" in t]
    player.expect(said == [skipped], f"the live region says {said}")
    got = player.js("Module.FS.readFile('/txt/pvp/2.txt', {encoding: 'utf8'})")
    player.expect(got == kept, f"the kept game read as {got!r}")
    player.expect(player.js("!Module.FS.analyzePath('/txt/pvp/1.txt').exists && !Module.FS.analyzePath('/txt/pve/1.txt').exists"),
                  "an entry that is no record is in memory")
    player.click(60, 220)
    player.shown("PVP")
    player.click(*cell(6, 6))
    player.click(*cell(7, 6))
    # The new game in 1.txt, the game kept moved back as the rotation moves it.
    new = "1 6 6 0\n2 7 6 0\n"
    settle(lambda: stored(reader, "pvp/1.txt") == new)
    got = stored(reader)
    player.expect(got.get("pvp/1.txt") == new and kept in (got.get("pvp/2.txt"), got.get("pvp/3.txt")), f"stored {got}")
    player.expect(player.js("document.getElementById('unstored').hidden") and not player.js(LATIN),
                  f"the page says {player.js(UNSTORED)!r}")
    # The machine's mode, whose bad entry was its 1.txt: its game goes there.
    player.click(470, 480)
    player.shown("五子棋")
    player.click(60, 275)
    player.shown("PVE")
    settle(lambda: player.luminance(*cell(7, 7)) < 90)
    player.click(*cell(0, 0))
    settle(lambda: stored(reader, "pve/1.txt").startswith("1 7 7 0\n2 0 0 0\n"))
    got = stored(reader, "pve/1.txt")
    player.expect(got.startswith("1 7 7 0\n2 0 0 0\n"), f"stored pve/1.txt {got!r}")
    warnings = [c for c in player.console if c.startswith("gomoku:")]
    player.expect(len(warnings) == 1, f"the console says {warnings}")
    # What is left of them goes, for the steps after.
    put_in_store(reader, [["pvp/..", None]])
    for t in (player, reader):
        urllib.request.urlopen(f"http://127.0.0.1:{port}/json/close/{t.target}")


def cleared_mid_game_stores_again():
    """the site's data cleared in the middle of a game: the moves after it are stored, and nothing is said"""
    player = tab()
    player.open(url)
    player.click(60, 220)
    player.shown("PVP")
    for m in [(1, 1), (2, 1)]:
        player.click(*cell(*m))
    settle(lambda: stored(player, "pvp/1.txt") == "1 1 1 0\n2 2 1 0\n")
    player.expect(stored(player, "pvp/1.txt") == "1 1 1 0\n2 2 1 0\n", f"stored before the clearing {stored(player)}")
    player.send("Storage.clearDataForOrigin", origin=url.rstrip("/"), storageTypes="all")
    player.expect(stored(player) == {}, f"the store after the clearing {stored(player)}")
    for n, m in enumerate([(3, 1), (4, 1), (5, 1)], 3):
        player.click(*cell(*m))
        want = "".join(f"{i} {x} 1 0\n" for i, x in zip(range(1, n + 1), range(1, n + 1)))
        settle(lambda: stored(player, "pvp/1.txt") == want)
        player.expect(stored(player, "pvp/1.txt") == want, f"move {n} after the clearing: stored {stored(player)}")
    player.expect(player.js("document.getElementById('unstored').hidden"),
                  f"the page says {player.js(UNSTORED)!r}")
    warnings = [c for c in player.console if c.startswith("gomoku:")]
    player.expect(not warnings, f"the console says {warnings}")
    urllib.request.urlopen(f"http://127.0.0.1:{port}/json/close/{player.target}")


# The menu opened by a key lies over the middle of the board, its dark paper at (130, 142); a
# long press puts its corner at the finger, within the board.
def menu_shows(x=130, y=142):
    return page.luminance(x, y) < 45


def menu_button_opens_menu():
    """菜单 beside 分享 opens the game's menu, Esc closes it, and the game goes on"""
    page.open(url)
    page.click(60, 220)
    page.shown("PVP")
    r = page.js("(r => [r.left + r.width / 2, r.top + r.height / 2])(document.getElementById('menu').getBoundingClientRect())")
    for kind, buttons in (("mousePressed", 1), ("mouseReleased", 0)):
        page.send("Input.dispatchMouseEvent", type=kind, x=r[0], y=r[1], button="left", buttons=buttons, clickCount=1)
    settle(menu_shows)
    page.expect(menu_shows(), "no menu after 菜单")
    page.until("Array.from(document.querySelectorAll('#speech p')).some(p => p.textContent.startsWith('菜单'))",
               "菜单 said")
    page.expect(page.js("document.activeElement === document.getElementById('game')"), "the keys are not on the game")
    page.keys("Escape")
    settle(lambda: not menu_shows())
    page.expect(not menu_shows(), "Esc did not close the menu")
    page.click(*cell(7, 7))
    page.expect(page.recorded("pvp", 1)[-1:] == ["1 7 7 0"], f"no stone after the menu: {page.record('pvp')}")


def long_tap_opens_menu():
    """a finger held still half a second opens the menu and places no stone; a tap then plays"""
    page.click(470, 440)  # 重玩
    px, py = page.point(*cell(3, 3))
    paper = cell(3, 3)[0] + 6, cell(3, 3)[1] + 6  # inside the menu's frame, should it open there
    page.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": px, "y": py}])
    settle(lambda: menu_shows(*paper))
    page.expect(menu_shows(*paper), "no menu under a finger held still")
    before = page.js("window.inputAt")
    page.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    page.taken(before)
    page.keys("Escape")
    settle(lambda: not menu_shows(*paper))
    page.expect(page.luminance(*paper) > 90, "a stone under the long press")  # the wood beside the lines
    page.tap(*cell(10, 10))
    lines = page.recorded("pvp", 1)
    page.expect(lines == ["1 10 10 0"], f"pvp record after the long press and a tap: {lines}")


def ctrl_z(on):
    """Ctrl+Z as a keyboard types it, Control held over Z: each press is the game's once, whenever
    its frame comes (what it did is waited for by the caller)."""
    control = {"key": "Control", "code": "ControlLeft", "windowsVirtualKeyCode": 17, "nativeVirtualKeyCode": 17}
    z = {"key": "z", "code": "KeyZ", "windowsVirtualKeyCode": 90, "nativeVirtualKeyCode": 90, "modifiers": 2}
    on.sendall(("Input.dispatchKeyEvent", {"type": "rawKeyDown", **control, "modifiers": 2}),
               ("Input.dispatchKeyEvent", {"type": "rawKeyDown", **z}), ("Input.dispatchKeyEvent", {"type": "keyUp", **z}),
               ("Input.dispatchKeyEvent", {"type": "keyUp", **control, "modifiers": 0}))


def takeback_records_and_store_follow():
    """悔棋 by Ctrl+Z: one stone in 人人对战, two in 人机对战; the records in memory and in the store are those of the game before them; the first stone taken back leaves the kept games as before the game"""
    page.send("Page.navigate", url="about:blank")  # lets go of the records; its own storage is refused
    player = tab()
    player.open(url)

    def files(mode):
        return player.js(f"""(() => {{ const all = {{}};
            try {{ for (const name of Module.FS.readdir('/txt/{mode}'))
                if (name != '.' && name != '..') all[name] = Module.FS.readFile('/txt/{mode}/' + name, {{encoding: 'utf8'}}); }}
            catch (e) {{}}
            return all; }})()""")

    def kept(mode):
        """The three kept games, in memory and in the store: (memory, store)."""
        in_memory = files(mode)
        return ([in_memory.get(f"{n}.txt", "") for n in (1, 2, 3)],
                [stored(player, f"{mode}/{n}.txt") for n in (1, 2, 3)])

    def back_to(mode, want, what):
        settle(lambda: kept(mode) == (want, want))
        player.expect(kept(mode) == (want, want), f"{what}: kept in memory and stored {kept(mode)}, not {want}")

    player.click(60, 220)
    player.shown("PVP")
    before = kept("pvp")[0]
    for m in [(1, 13), (2, 13), (3, 13)]:
        player.click(*cell(*m))
    player.recorded("pvp", 3)
    back_to("pvp", kept("pvp")[0], "three stones")
    three = kept("pvp")[0]
    player.click(*cell(9, 9))
    player.recorded("pvp", 4)
    settle(lambda: player.luminance(*cell(9, 9)) > 170)
    player.expect(player.luminance(*cell(9, 9)) > 170, "no white stone on (9, 9)")
    ctrl_z(player)
    back_to("pvp", three, "the fourth stone taken back")
    # No white stone's light centre on (9, 9) any more, in the frame that wrote the records or the
    # next: the board's grid lines cross there.
    settle(lambda: player.luminance(*cell(9, 9)) < 150)
    player.expect(player.luminance(*cell(9, 9)) < 150, "the stone taken back is still drawn")
    for _ in range(3):
        ctrl_z(player)
    back_to("pvp", before, "every stone taken back")
    player.expect(sorted(files("pvp")) == sorted(n for n in ("1.txt", "2.txt", "3.txt") if n in files("pvp")),
                f"a file of the game is left: {sorted(files('pvp'))}")
    said = player.said()
    player.expect(any("悔棋：拿回黑棋 b2" in line for line in said), f"said {said}")

    player.click(470, 480)
    player.shown("五子棋", "the title screen")
    player.click(60, 275)
    player.shown("PVE")
    settle(lambda: player.luminance(*cell(7, 7)) < 90)
    before = kept("pve")[0]
    player.click(*cell(0, 0))
    player.recorded("pve", 3)
    back_to("pve", kept("pve")[0], "the person's stone and the machine's answer")
    three = kept("pve")[0]
    player.click(*cell(14, 0))
    player.recorded("pve", 5)
    ctrl_z(player)
    back_to("pve", three, "two stones taken back")
    ctrl_z(player)
    back_to("pve", before, "back to the machine's opening")
    player.expect(player.luminance(*cell(7, 7)) < 90, "the machine's opening was taken back")
    urllib.request.urlopen(f"http://127.0.0.1:{port}/json/close/{player.target}")


def report(on, what):
    """A failed step's own page as it was: its picture, its live region and its console."""
    picture = "the page as it was: failure.png"
    try:
        on.send("Page.bringToFront")
        photograph(on, "failure.png")
    except Exception as e:
        picture = f"no picture of the page: {e}"
    try:
        said = on.said() or []
    except Exception as e:
        said = [f"(not read: {e})"]
    try:
        keys = on.js("(e => e ? e.tagName.toLowerCase() + (e.id ? '#' + e.id : '') : 'nothing')(document.activeElement)"
                     " + '; the mouse since the page was loaded: ' + JSON.stringify(window.mice)")
    except Exception as e:
        keys = f"(not read: {e})"
    print("\n".join(["web: the live region said:"] + said + ["web: the console said:"] + on.console +
                    [f"web: the keys went to {keys}"]), file=sys.stderr)
    print(f"web: FAILED: {what} ({picture})", file=sys.stderr)


def flaws():
    """What went wrong in the pages, unexpected, since the last call: each page still open is
    asked once, so that what it said before the answer has been heard."""
    for on in list(Page.pages):
        try:
            on.js("0")
        except (websocket.WebSocketException, OSError):
            Page.pages.remove(on)  # closed
        except RuntimeError:
            pass  # between two documents: heard at its next answer
    found = Page.errors + [f"refused by the Content-Security-Policy: {r}" for r in Page.refused]
    Page.errors.clear()
    Page.refused.clear()
    return found


def run(steps):
    # WEB_ONLY names the steps to run, for a developer trying one: the rest of the run is skipped.
    only = os.environ.get("WEB_ONLY", "").split(",")
    for step in steps:
        if only != [""] and step.__name__ not in only:
            continue
        print(f"web: {step.__doc__}", flush=True)
        try:
            step()
            found = flaws()
            if found:
                raise Failed(Page.last, f"{step.__name__}: the pages said: " + "; ".join(found))
        except Failed as failure:
            where = " > ".join(f"{f.name}:{f.lineno}" for f in traceback.extract_tb(failure.__traceback__)[1:])
            report(failure.page, f"{failure} [{where}]")
            sys.exit(1)
        except Exception:
            report(Page.last, f"{step.__name__}: {traceback.format_exc()}")
            sys.exit(1)


run([title_picture, served_compressed_where_taken, old_records_carried_over_once, pvp_black_wins, reload_keeps_records_replay_numbers_them, tap_plays_once, machine_opens_on_centre,
     idle_board_screen_sleeps, eve_tap_plays_one_move, twice_the_size_plays_at_the_cells,
     exit_ends_game_page_offers_new_one, sharp_at_every_density, installable_and_offline,
     new_build_replaces_kept_files, refused_storage_plays_says_once, keys_focus_name_title_said,
     keys_pvp_each_move_said, keys_replay_said_as_list, keys_whole_pve_game, keys_eve_enter_held_to_the_end,
     keys_tab_leaves_game_comes_back, link_opens_game_share_sends_it, played_game_shared_opens_numbered,
     bad_link_opens_title_says_why,
     one_tab_keeps_records_other_takes_over, stale_tab_takes_no_input, stale_tab_erases_nothing,
     reload_right_after_move_keeps_it, tab_closed_at_first_move_keeps_games_whole, out_of_quota_keeps_games_says_once,
     entries_not_records_skipped_rest_stored, cleared_mid_game_stores_again, injected_markup_runs_nothing,
     menu_button_opens_menu, long_tap_opens_menu, takeback_records_and_store_follow])
if os.environ.get("WEB_ONLY"):
    sys.exit(0)
print(f"figure: start to the title drawn {figures['start']:.0f} ms in a browser just started, "
      f"{sorted(figures['again'])[2]:.0f} ms (the median of five first visits) after it, "
      f"{sorted(figures['kept'])[2]:.0f} ms (the median of five visits) from the service worker's cache")
print(f"figure: idle board screen {100 * figures['idle']:.2f} % of the page's main thread, {figures['frames']} frames in 10 s")
print("figure: what came over the network for the title (headers too), as the browser took it: " +
      ", ".join(f"{name} {got} bytes of {size} ({coding})" for name, (got, size, coding) in figures["sent"].items()))
