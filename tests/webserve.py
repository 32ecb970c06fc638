#!/usr/bin/python3
"""The page's folder served as a plain static web host serves it, on 127.0.0.1: every file at its
own path from the root, so the service worker (sw.js) covers the whole page, with the validators
of the file's modification time and no caching rules of our own. A file's compressed copy beside
it (NAME.br, NAME.gz, as the build writes them) goes to a browser that takes its coding, as many
hosts send them: under the file's own type, with its Content-Encoding, and with Vary:
Accept-Encoding on every answer for a file that has copies. A copy older than its file is stale,
and never sent. Run as a program it serves FOLDER on PORT (by default one the system picks) and
prints the port on its first line.
Usage: webserve.py FOLDER [PORT]"""
import functools
import http.server
import os
import sys
import threading
import urllib.parse

# The codings of the copies, the one preferred first where a browser takes both alike.
CODINGS = [("br", ".br"), ("gzip", ".gz")]


def accepted(header):
    """The codings an Accept-Encoding header takes, by name, with their weights; none without one."""
    weights = {}
    for part in (header or "").split(","):
        name, *params = [p.strip() for p in part.split(";")]
        weight = 1.0
        for p in params:
            if p.replace(" ", "").startswith("q="):
                try:
                    weight = float(p.split("=", 1)[1])
                except ValueError:
                    weight = 0.0
        if name:
            weights[name.lower()] = weight
    return weights


class Site(http.server.SimpleHTTPRequestHandler):
    # The browser compiles the game while it streams in only as application/wasm, and takes a
    # script only with a script's type: the page's own files get their types whatever the
    # system's table of types says.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
                      ".webmanifest": "application/manifest+json", ".html": "text/html", ".png": "image/png"}

    def translate_path(self, path):
        """The file to send for the address: its compressed copy where the browser takes one."""
        plain = super().translate_path(path)
        self.coding, self.varies, self.plain = None, False, plain
        if urllib.parse.urlsplit(path).path.endswith("/") and os.path.isfile(os.path.join(plain, "index.html")):
            plain = self.plain = os.path.join(plain, "index.html")
        if not os.path.isfile(plain):
            return plain
        weights = accepted(self.headers.get("Accept-Encoding"))
        copies = [(coding, plain + ending) for coding, ending in CODINGS if os.path.isfile(plain + ending)]
        self.varies = bool(copies)
        best = None
        for coding, copy in copies:
            weight = weights.get(coding, weights.get("*", 0.0))
            if weight > 0 and os.path.getmtime(copy) >= os.path.getmtime(plain) and (best is None or weight > best[0]):
                best = weight, coding, copy
        if best is None:
            return plain
        self.coding = best[1]
        return best[2]

    def guess_type(self, path):
        return super().guess_type(self.plain if getattr(self, "coding", None) else path)

    def end_headers(self):
        if getattr(self, "coding", None):
            self.send_header("Content-Encoding", self.coding)
        if getattr(self, "varies", False):
            self.send_header("Vary", "Accept-Encoding")
        super().end_headers()

    def send_error(self, *args, **kwargs):
        self.coding = self.varies = None  # an error's page is never a copy
        super().send_error(*args, **kwargs)

    def log_message(self, *args):
        pass


def server(folder, port=0):
    """A server over the folder, not yet serving; port 0 lets the system pick one."""
    return http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Site, directory=folder))


def serve(folder, port=0):
    """A server over the folder, serving from a thread of its own until shut down."""
    running = server(folder, port)
    threading.Thread(target=running.serve_forever, daemon=True).start()
    return running


if __name__ == "__main__":
    main = server(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 0)
    print(main.server_address[1], flush=True)
    main.serve_forever()
