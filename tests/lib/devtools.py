"""A page of Chromium spoken to over its DevTools protocol: a command and its answer, and the
value of a script run in the page; and the one wait for a thing to hold. For the scripts that
drive the browser."""
import json
import time

import websocket


class Page:
    def __init__(self, target):
        # Chromium refuses a socket that names an origin it was not told to allow.
        self.ws = websocket.create_connection(target["webSocketDebuggerUrl"], suppress_origin=True, timeout=60)
        self.id = 0

    def send(self, method, **params):
        self.id += 1
        self.ws.send(json.dumps({"id": self.id, "method": method, "params": params}))
        while True:
            reply = json.loads(self.ws.recv())
            if reply.get("id") == self.id:
                if "error" in reply:
                    raise RuntimeError(f"{method}: {reply['error']}")
                return reply.get("result", {})

    def js(self, expression):
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")


def poll(condition, seconds, pause=0.05):
    """Asks until the condition holds or the time is up, and gives its last answer: a busy machine
    takes its time, a broken one gives a false answer here for the caller to fail on."""
    end = time.monotonic() + seconds
    while True:
        value = condition()
        if value or time.monotonic() > end:
            return value
        time.sleep(pause)
