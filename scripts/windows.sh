#!/usr/bin/env bash
# Cross-builds the game for 64-bit Windows into build-windows/ (BUILD_DIR picks another folder):
# gomoku.exe, gomoku-analyse.exe and pbrain-gomoku.exe, the portable gomoku-<version>-win64.zip
# and the installer gomoku-<version>-win64-setup.exe. Extra arguments go to cmake's configure
# step. The libraries come from scripts/cross-deps.sh, built once and cached.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh only g++-mingw-w64-x86-64-posix cmake dpkg-dev nsis python3-fonttools fonts-noto-cjk
# The "windows" preset of CMakePresets.json finds the libraries through GOMOKU_MINGW_PREFIX.
GOMOKU_MINGW_PREFIX=$(bash scripts/cross-deps.sh mingw | tail -n 1)
export GOMOKU_MINGW_PREFIX
build=${BUILD_DIR:-build-windows}
# A build made against libraries of an earlier cache key keeps the paths it found there: it is
# configured afresh, or it would link the old libraries.
stale=
if [[ -f "$build"/CMakeCache.txt ]] && grep -o "/[^;=]*/mingw-[0-9a-f]\{16\}" "$build"/CMakeCache.txt |
     grep -qvxF "$GOMOKU_MINGW_PREFIX"; then
  stale=--fresh
fi
cmake --preset windows -B "$build" "$@" $stale >/dev/null
cmake --build "$build" -j"$(nproc)"
(cd "$build" && cpack -C Release >/dev/null)
ls "$build"/gomoku-*-win64.zip "$build"/gomoku-*-win64-setup.exe
