#!/usr/bin/python3
"""The page's folder served as a plain static web host serves it, on 127.0.0.1: every file at its
own path from the root, so the service worker (sw.js) covers the whole page, with the validators
of the file's modification time and no caching rules of our own. Run as a program it serves
FOLDER on a port the system picks and prints that port on its first line.
Usage: webserve.py FOLDER"""
import functools
import http.server
import sys
import threading


class Site(http.server.SimpleHTTPRequestHandler):
    # The browser compiles the game while it streams in only as application/wasm, and takes a
    # script only with a script's type: the page's own files get their types whatever the
    # system's table of types says.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
                      ".webmanifest": "application/manifest+json", ".html": "text/html", ".png": "image/png"}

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
    main = server(sys.argv[1])
    print(main.server_address[1], flush=True)
    main.serve_forever()
