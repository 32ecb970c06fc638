#!/usr/bin/env bash
# Builds everything and runs every test. PRESET picks the build of CMakePresets.json (default,
# or sanitize: under AddressSanitizer and UndefinedBehaviorSanitizer, in build-sanitize/);
# BUILD_DIR another folder; extra arguments go to cmake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh game test
preset=${PRESET:-default}
build=${BUILD_DIR:-}
if [[ -n ${BUILD_DIR:-} ]]; then
  cmake --preset "$preset" -B "$build" "$@" >/dev/null
  cmake --build "$build" -j"$(nproc)"
  ctest --preset "$preset" --test-dir "$build" -j"$(nproc)"
else
  cmake --preset "$preset" "$@" >/dev/null
  cmake --build --preset "$preset" -j"$(nproc)"
  ctest --preset "$preset" -j"$(nproc)"
fi
