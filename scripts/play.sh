#!/usr/bin/env bash
# Builds the game and starts it in the source folder, which holds image/ and txt/, so that the
# game's records survive a rebuild.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh play
cmake -S . -B build -DBUILD_TESTING=OFF >/dev/null
cmake --build build --target gomoku -j"$(nproc)"
exec build/gomoku
