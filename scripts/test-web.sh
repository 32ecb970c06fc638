#!/usr/bin/env bash
# Builds the game for the browser (scripts/web.sh) and plays it in headless Chromium over the
# DevTools protocol (tests/web.py): the title picture, the files sent compressed, a game between
# two players, a reload and the replay of its record, a tap, the machine's opening, the page at
# twice the size, 退出, and a browser that refuses storage, then a whole game in each mode by keys
# alone and what the page says of it, the records' store with entries that are no records and
# cleared under the page, and the page's Content-Security-Policy; no step may leave an uncaught
# error or a refusal of the policy. Then the engine's levels in their worker (tests/web-levels.py):
# a game at 大师 to its end, 重玩 in a search, a page without the engine. Then the page's accessibility by Lighthouse and axe-core, and
# a whole game with the Orca screen reader (tests/orca.sh). Prints the figures: start to the title
# drawn, an idle board screen's cost, and the size of what a visitor downloads.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh only chromium python3-websocket imagemagick brotli
[[ -n ${WEB_NO_BUILD:-} ]] || bash scripts/web.sh >/dev/null

# Asyncify instruments only the functions in platform/web/asyncify.txt: a function that waits
# and is missing there would break the game where it first waits. A link of the game with
# Asyncify's advice names every function that may reach a wait through direct calls, and why;
# those whose reasons lead to one of the game's own waits must all be in the list. SDL's own
# sleeps are not among them: the game turns them off (SDL_HINT_EMSCRIPTEN_ASYNCIFY).
rm -f build-emscripten/asyncify-advice.js
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}  # as scripts/web.sh: Debian's emscripten on Debian's node modules
cmake --build build-emscripten --target asyncify-advice >build-emscripten/advice.txt 2>&1 ||
  { cat build-emscripten/advice.txt >&2; exit 1; }
python3 - build-emscripten/advice.txt platform/web/asyncify.txt <<'CHECK'
import re, sys
def plain(name):  # Binaryen writes ( ) , and spaces as \28 \29 \2c \20
    return re.sub(r"\\([0-9a-f]{2})", lambda m: chr(int(m[1], 16)), name)
reason, imports = {}, set()
for line in open(sys.argv[1]):
    if m := re.match(r"\[asyncify\] (.*) can change the state due to (.*)$", line.strip()):
        reason[plain(m[1])] = plain(m[2])
    elif m := re.match(r"\[asyncify\] (.*) is an import that can change the state$", line.strip()):
        imports.add(plain(m[1]))
off = {"SDL_Delay", "Emscripten_UpdateWindowFramebuffer"}
def waits(f):
    while f in reason and f not in off:
        f = reason[f]
    return f in imports
waiting = sorted(f for f in reason if waits(f))
listed = set(open(sys.argv[2]).read().split("\n"))
missing = [f for f in waiting if f not in listed]
if not imports or not waiting or missing:
    sys.exit(f"web: FAILED: functions that wait, missing from platform/web/asyncify.txt: {missing or 'no advice'}")
print(f"web: the {len(waiting)} functions that wait are in platform/web/asyncify.txt: {', '.join(waiting)}")
CHECK

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  # /usr/bin/chromium is a wrapper: the browser's own processes outlive it and go on writing
  # their profile for a moment, so they are ended too, and awaited, before the folder goes.
  pkill -f -- "--user-data-dir=$work/profile" 2>/dev/null || true
  for _ in $(seq 50); do pgrep -f -- "--user-data-dir=$work/profile" >/dev/null || break; sleep 0.1; done
  wait 2>/dev/null || true
  [[ -z ${WEB_KEEP:-} ]] || cp -r "$work/." "$WEB_KEEP"
  rm -rf "$work"
}
trap cleanup EXIT
# Our own server on a port the system picks; it says which on its first line.
/usr/bin/python3 -u tests/webserve.py build-web >"$work/server" &
pids+=($!)
# The browser makes a folder for its single-instance socket in TMPDIR: ours, so that it goes
# with the profile even when the browser is ended before it can remove it.
TMPDIR=$work chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run --disable-background-networking \
  --disable-component-update --disable-sync --user-data-dir="$work/profile" --remote-debugging-port=0 \
  about:blank 2>"$work/chromium.log" &
pids+=($!)
# Both come up in well under a second on a quiet machine, in seconds on a busy one.
for _ in $(seq 600); do
  [[ -s $work/server && -s $work/profile/DevToolsActivePort ]] && break
  sleep 0.1
done
[[ -s $work/server && -s $work/profile/DevToolsActivePort ]] ||
  { cat "$work/chromium.log" >&2; echo "web: FAILED: the server or the browser did not start within a minute" >&2; exit 1; }
port=$(head -n 1 "$work/profile/DevToolsActivePort")
# The title picture's luminance at a few points away from its buttons and its name.
reference=$(for p in "187 40" "120 160" "300 120" "200 300"; do
  set -- $p
  echo -n "$1,$2,$(convert image/3.jpg -format "%[fx:255*p{$1,$2}.luminance]" info:);"
done)
/usr/bin/python3 tests/web.py "http://127.0.0.1:$(head -n 1 "$work/server")/" "$port" "$work" "${reference%;}"
# The engine's levels: its worker, a game at 大师 to its end with no long task on the page while
# it thinks, 重玩 in a search, and a page that cannot load the engine.
/usr/bin/python3 tests/web-levels.py "http://127.0.0.1:$(head -n 1 "$work/server")/" "$port" "$work"
# Steps tried alone (WEB_ONLY) end the run here.
[[ -z ${WEB_ONLY:-} ]] || exit 0
# The player's settings under the page's own key, apart from the records.
/usr/bin/python3 tests/web_settings.py "http://127.0.0.1:$(head -n 1 "$work/server")/" "$port"
cp "$work/pvp.png" "${WEB_SHOT:-/dev/null}"
# The link of a game played in the page and sent by 分享, for the desktops' builds (tests/travel.sh).
cp "$work/shared-link" "${WEB_SHARED:-/dev/null}"
# Lighthouse's accessibility category and axe-core against the page, on the title screen and
# during a game, in the same browser; both from npm, in the test's own folder (tests/a11y), as
# its lock file has them: installed again when the lock file is newer than what is installed.
# Lighthouse 12.2.3 is the newest whose packages all name their versions: later ones take a
# package at its "latest", which npm ci holds against the lock file as soon as a newer one is out.
# Debian 12's nodejs (18.20) and npm (9.2) run it; npm comes with the nodejs of other sources.
scripts/deps.sh only nodejs
command -v npm >/dev/null || scripts/deps.sh only npm
[[ tests/a11y/node_modules/.package-lock.json -nt tests/a11y/package-lock.json ]] ||
  (cd tests/a11y && npm ci --no-audit --no-fund >/dev/null)
node tests/a11y/audit.mjs "http://127.0.0.1:$(head -n 1 "$work/server")/" "$port"
# A blind player's whole game with the Orca screen reader, on a display of its own.
bash tests/orca.sh
# Every file a visitor's browser fetches: the page's own, then the home-screen icons the browser
# fetches from the manifest, and the engine's, which the service worker keeps once the game runs; each with the compressed copies the build left beside it, which the
# server sends (brotli to a browser that takes it, as every current one does; else gzip). The
# pictures go as they are.
sent() {  # file, coding (gz or br): the bytes the server sends of it
  if [[ -f build-web/$1.$2 ]]; then stat -c %s "build-web/$1.$2"; else stat -c %s "build-web/$1"; fi
}
total=0 brotlied=0
for f in index.html page.js gomoku.js gomoku.wasm gomoku.data sw.js gomoku.webmanifest icon-32.png icon-192.png \
         icon-512.png icon-maskable.png engine.js engine.wasm; do
  total=$((total + $(sent "$f" gz)))
  brotlied=$((brotlied + $(sent "$f" br)))
  if [[ -f build-web/$f.gz ]]; then
    echo "figure: $f $(stat -c %s "build-web/$f") bytes, sent as $(sent "$f" gz) gzip, $(sent "$f" br) brotli"
  else
    echo "figure: $f $(stat -c %s "build-web/$f") bytes, sent as it is"
  fi
done
echo "figure: all of them $total bytes sent as gzip, $brotlied as brotli"
# What a phone downloads before the title appears: the game's code, its glue and its data.
game=0 brotlied=0
for f in gomoku.wasm gomoku.js gomoku.data; do
  [[ -f build-web/$f.gz && -f build-web/$f.br ]] || { echo "web: FAILED: build-web/$f has no compressed copies" >&2; exit 1; }
  game=$((game + $(sent "$f" gz)))
  brotlied=$((brotlied + $(sent "$f" br)))
done
echo "figure: the game's code, glue and data $game bytes sent as gzip, $brotlied as brotli"
if ((game > 400000)); then
  echo "web: FAILED: the game's code, glue and data are $game bytes gzipped, over the 400000 a first visit may cost" >&2
  exit 1
fi
