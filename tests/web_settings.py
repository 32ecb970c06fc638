#!/usr/bin/python3
"""The player's settings in the page, in headless Chromium over the DevTools protocol: kept under
their own key of the page's localStorage ("gomoku-settings"), apart from the records' store; a
stored text that is no settings gives the defaults and is said once, beside the game and in its
live region; sound settings are read in silence and left as they were.
Usage: web_settings.py URL CHROMIUM_PORT (the server and the browser of scripts/test-web.sh)."""
import json
import sys
import urllib.request

from lib import devtools

url, port = sys.argv[1], sys.argv[2]
KEY = "gomoku-settings"
NONSENSE = "设定文件有误，这次不用其中的设定。"


class Failed(Exception):
    pass


def expect(ok, what):
    if not ok:
        raise Failed(what)


# A tab of its own, blank.
target = json.load(urllib.request.urlopen(
    urllib.request.Request(f"http://127.0.0.1:{port}/json/new?about:blank", method="PUT")))
page = devtools.Page(target)
for domain in ("Page", "Runtime"):
    page.send(f"{domain}.enable")


def started():
    return page.js("typeof Module == 'object' && Module.calledRun === true && document.title == '五子棋'")


def visit(stored):
    """The page opened afresh with this text stored under the settings' key (None: nothing), once
    its title screen is up."""
    page.send("Page.navigate", url=url)
    expect(devtools.poll(started, 60), "the game did not start")
    if stored is None:
        page.js(f"localStorage.removeItem({json.dumps(KEY)})")
    else:
        page.js(f"localStorage.setItem({json.dumps(KEY)}, {json.dumps(stored)})")
    page.js("window.left = true")  # the document before, not to be taken for the next one
    page.send("Page.reload")
    expect(devtools.poll(lambda: page.js("window.left === undefined") and started(), 60),
           "the game did not start again")
    # The page has its name before the game has its records and settings: the title screen's own
    # words come after both.
    expect(devtools.poll(lambda: any("人人对战" in line for line in said()), 60), f"the title said nothing: {said()}")


def said():
    return page.js("Array.from(document.querySelectorAll('#speech p'), p => p.textContent)")


def settings_said():
    return [line for line in said() if "设定" in line]


def nonsense_said_once():
    """a stored text that is no settings: the defaults, said once beside the game and in its live region"""
    visit("Dear player,\nthese are not settings.\n")
    expect(devtools.poll(lambda: settings_said(), 20), f"nothing said; the live region holds {said()}")
    expect(settings_said() == [NONSENSE], f"the live region says {settings_said()}")
    shown = page.js("document.getElementById('shared').textContent")
    expect(shown == NONSENSE, f"beside the game: {shown!r}")
    stored = page.js(f"localStorage.getItem({json.dumps(KEY)})")
    expect(stored == "Dear player,\nthese are not settings.\n", f"the stored text became {stored!r}")


def sound_settings_silent_apart_from_records():
    """sound settings: read in silence, left as they were, and no record's entry holds them"""
    text = "# mine\nlastMove=1\nspeech=1\nlevel=4\n"
    visit(text)
    expect(settings_said() == [], f"the live region says {settings_said()}")
    expect(page.js(f"localStorage.getItem({json.dumps(KEY)})") == text, "the stored text was changed")
    # The page's file is made once the game reads its settings, which may come after the title's
    # name is up (the page names itself so): waited for.
    read = """(() => { try { return Module.FS.readFile('/config/wuziqi/settings.txt', {encoding: 'utf8'}); }
                       catch (e) { return null; } })()"""
    expect(devtools.poll(lambda: page.js(read) is not None, 20) and page.js(read) == text,
           f"the page's file is not the stored text: {page.js(read)!r}")
    keys = page.js("""new Promise(resolve => {
        const open = indexedDB.open('gomoku');
        open.onerror = () => resolve([]);
        open.onsuccess = () => {
            const keys = open.result.transaction(['records']).objectStore('records').getAllKeys();
            keys.onsuccess = () => { open.result.close(); resolve(keys.result); };
        };
    })""")
    expect(not any("settings" in str(k) for k in keys), f"the records' store holds {keys}")


def nothing_stored_silent():
    """nothing stored: the defaults, in silence, and nothing stored by reading"""
    visit(None)
    expect(settings_said() == [], f"the live region says {settings_said()}")
    expect(page.js(f"localStorage.getItem({json.dumps(KEY)})") is None, "something was stored")


for step in (nonsense_said_once, sound_settings_silent_apart_from_records, nothing_stored_silent):
    print(f"web-settings: {step.__doc__}", flush=True)
    try:
        step()
    except Failed as failure:
        print(f"web-settings: FAILED: {step.__name__}: {failure}", file=sys.stderr)
        sys.exit(1)
urllib.request.urlopen(f"http://127.0.0.1:{port}/json/close/{target['id']}")
print("web-settings: passed")
