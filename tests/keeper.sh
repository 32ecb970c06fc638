#!/usr/bin/env bash
# One copy of the game keeps a records folder, as the system's processes see it: while one copy
# runs, a second ends at once with status 0 and writes nothing; a first copy killed outright
# leaves no lock behind. Then the keeper's screen tests as a user who may not write the folder,
# which root with its powers always may.
# Usage: keeper.sh GAME TEST_SCREENS
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
game=$(realpath "$1")
screens=$(realpath "$2")
work=$(mktemp -d)
chmod 755 "$work"
# The copies still running, and only those: the number of one already waited for may belong to
# another process by now.
cleanup() {
  local pid
  for pid in $(jobs -p); do kill -9 "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
cd "$work"
mkdir -p txt/pvp
printf '1 7 7 0\n2 8 8 0\n' >txt/pvp/1.txt
# The lock as the kernel lists it, held by that process on that file: looked at, never taken,
# since taking it for an instant would turn away a copy starting at that instant.
held() {
  local inode
  inode=$(stat -c %i txt/.lock 2>/dev/null) || return 1
  awk -v inode="$inode" -v pid="$1" '$2 == "FLOCK" && $5 == pid { n = split($6, f, ":"); if (f[n] == inode) found = 1 }
    END { exit !found }' /proc/locks
}
until_held() {
  local end=$((SECONDS + 60))
  until held "$1"; do
    kill -0 "$1" 2>/dev/null && ((SECONDS < end)) || fail "$2 holds no lock on the records"
    sleep 0.05
  done
}

"$game" 2>first.err & first=$!
until_held "$first" "the first copy"

status=0
timeout 60 "$game" 2>second.err || status=$?
[[ $status -eq 0 ]] || fail "the second copy ended with status $status"
grep -q 'another copy of the game keeps the records in txt' second.err || fail "the second copy said: $(cat second.err)"
[[ $(cat txt/pvp/1.txt) == $'1 7 7 0\n2 8 8 0' && ! -e txt/pvp/2.txt ]] || fail "the second copy touched the records"

kill -9 "$first"
wait "$first" 2>/dev/null || true
"$game" 2>third.err & third=$!
until_held "$third" "a copy started after the first was killed"
kill -0 "$third" || fail "a copy started after the first was killed has ended: $(cat third.err)"

if [[ $(id -u) -eq 0 ]]; then
  # Root without its powers: the folders' permissions hold for it as for any user, while the
  # test program and its pictures stay readable wherever the checkout lies (under /root too,
  # which no other user may enter). None of root's environment but the display's driver.
  setpriv --bounding-set=-all --inh-caps=-all env -i PATH="$PATH" TMPDIR="${TMPDIR:-/tmp}" \
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$screens" --gtest_filter='Keeper*' --gtest_brief=1 ||
    fail "the keeper's tests as root without its powers"
else
  "$screens" --gtest_filter='Keeper*' --gtest_brief=1 || fail "the keeper's tests"
fi
echo "keeper: passed"
