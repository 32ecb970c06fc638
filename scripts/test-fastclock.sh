#!/usr/bin/env bash
# The unit and soak tests of an existing build (build/, or BUILD_DIR) once more with the wall
# clock running 500 times too fast (FASTCLOCK_RATE another factor). The machine breaks its ties by
# the clock's second, so a test that lets it play through the real clock, and counts what depends
# on the game's course, fails here far more often than on the real clock: the faster the clock,
# the more of the machine's picks fall in seconds of their own (a held press over 28 stones failed
# 6 runs in 60 at 500, 14 in 60 at 50000). Extra arguments go to ctest (for instance
# --repeat until-fail:20). The default build only: a sanitized one cannot take the preloaded clock.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh only faketime
build=${BUILD_DIR:-build}
if [[ ! -f $build/CTestTestfile.cmake ]]; then
  echo "test-fastclock.sh: no tests built in $build (scripts/test.sh builds them)" >&2
  exit 1
fi
faketime=$(dpkg -L libfaketime | grep '/libfaketimeMT\.so\.1$' | head -n 1)

# What the tests write for themselves under the fast clock stays in a folder of its own, removed
# afterwards. Fontconfig's caches above all: written by a process whose clock ran ahead, they made
# the next real game take more than 15 s to show its window. The fonts are read from the
# system's caches, and any cache of them written here lands in ours, listed first.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/cache" "$work/config" "$work/data" "$work/state"
cat >"$work/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <cachedir>$work/cache/fontconfig</cachedir>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
</fontconfig>
EOF

# Only the wall clock runs fast: the monotonic clock, which paces the frames, stays real. The
# preloaded clock also cuts every sleep and timeout 500-fold and shifts the times that stat
# reports: ctest's own timeouts and the test scripts' waits (bash, timeout, sleep) keep the real
# clock, and files keep their real times, which fontconfig compares with its caches.
status=0
env HOME="$work/home" XDG_CACHE_HOME="$work/cache" XDG_CONFIG_HOME="$work/config" \
  XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state" FONTCONFIG_FILE="$work/fonts.conf" \
  LD_PRELOAD="$faketime${LD_PRELOAD:+:$LD_PRELOAD}" FAKETIME="+0 x${FASTCLOCK_RATE:-500}" FAKETIME_NO_CACHE=1 \
  FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1 FAKETIME_SKIP_CMDS=ctest,bash,timeout,sleep \
  ctest --test-dir "$build" -L '^(unit|soak)$' -j"${CTEST_PARALLEL_LEVEL:-$(nproc)}" --output-on-failure --no-tests=error "$@" ||
  status=$?
[[ $status -eq 0 ]] || echo "test-fastclock.sh: the tests failed with the wall clock sped up (status $status)" >&2
exit "$status"
