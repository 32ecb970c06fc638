#!/usr/bin/env bash
# Builds the game for the browser into build-web/ (index.html, gomoku.js, gomoku.wasm and
# gomoku.data, each with its compressed copies NAME.gz and NAME.br: a folder any static web host
# can serve as it is); "web.sh serve" then serves it on http://127.0.0.1:8000 (PORT to change it)
# for trying it, as a host does that sends those copies to the browsers that take them
# (tests/webserve.py). The SDL2 family is cross-built once by scripts/cross-deps.sh and kept in
# its cache; the build itself goes to build-emscripten/.
set -euo pipefail
cd "$(dirname "$0")/.."
site=$PWD/build-web
if [[ ${1:-} == serve ]]; then
  [[ -f $site/gomoku.wasm ]] || bash "$0"
  echo "Serving the game on http://127.0.0.1:${PORT:-8000}/"
  exec python3 tests/webserve.py "$site" "${PORT:-8000}" >/dev/null
fi
# Debian's emscripten runs on Debian's node modules, whichever node comes first on the PATH.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# The "web" preset of CMakePresets.json finds the libraries through GOMOKU_WEB_PREFIX.
GOMOKU_WEB_PREFIX=$(bash scripts/cross-deps.sh emscripten | tail -n 1)
export GOMOKU_WEB_PREFIX
# Debian's Noto CJK and fontTools make the game's own font, as for Windows; brotli the page's
# compressed copies (gzip is always there).
scripts/deps.sh only fonts-noto-cjk python3-fonttools brotli
# A build made against libraries of an earlier cache key keeps the paths it found there: it is
# configured afresh, or it would link the old libraries.
stale=
if [[ -f build-emscripten/CMakeCache.txt ]] && grep -o "/[^;=]*/emscripten-[0-9a-f]\{16\}" build-emscripten/CMakeCache.txt |
     grep -qvxF "$GOMOKU_WEB_PREFIX"; then
  stale=--fresh
fi
cmake --preset web $stale >/dev/null
cmake --build build-emscripten --target site -j"$(nproc)"
ls -l "$site"
