#!/usr/bin/env bash
# Builds the game's Debian package, the one to install: a Release build in build-deb/ (BUILD_DIR
# another folder; one configured already is packaged as it is), packaged as
# build-deb/wuziqi_<version>_<arch>.deb, whose path is the last line printed. Then:
#   sudo apt install ./build-deb/wuziqi_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
# The game's build, and dpkg-shlibdeps and file, which work out the libraries the package depends on.
scripts/deps.sh game deb
build=${BUILD_DIR:-build-deb}
[[ -f "$build/CMakeCache.txt" ]] || cmake --preset deb -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)"
rm -f "$build"/wuziqi_*.deb
# cpack's own account is shown only when it fails.
(cd "$build" && cpack -G DEB >cpack.log 2>&1) || { cat "$build/cpack.log" >&2; exit 1; }
realpath "$build"/wuziqi_*.deb
