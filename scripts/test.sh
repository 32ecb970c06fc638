#!/usr/bin/env bash
# Builds everything and runs every test. PRESET picks the build of CMakePresets.json (default,
# or sanitize: under AddressSanitizer and UndefinedBehaviorSanitizer, in build-sanitize/);
# BUILD_DIR another folder; extra arguments go to cmake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
preset=${PRESET:-default}
build=${BUILD_DIR:-build}
[[ $preset == default ]] || build=${BUILD_DIR:-build-$preset}
cmake --preset "$preset" -B "$build" "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
