#!/usr/bin/env bash
# Builds the game and starts it in the source folder, which holds image/ and txt/, so that the
# game's records survive a rebuild.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
  echo "play.sh: no display to open the game's window on. Run it in a terminal of your desktop" \
    "session, or set DISPLAY to an X display (ssh -X sets it for a remote machine)." >&2
  exit 1
fi
scripts/deps.sh game
cmake --preset default -DBUILD_TESTING=OFF >/dev/null
cmake --build build --target gomoku -j"$(nproc)"
exec build/gomoku
