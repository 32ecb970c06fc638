#!/usr/bin/env bash
# The portable game in a folder it cannot write (its records in %APPDATA%, after the installed
# game's: tests/windows-install.sh), a second copy beside it, which ends, and a copy after a crash,
# which keeps the records.
# Run by scripts/test-windows.sh in its Wine prefix (WINEPREFIX) on its display.
# Usage: windows-copies.sh path/to/build-windows WORK
set -euo pipefail
source "$(dirname "$0")/lib/wine.sh"  # with check.sh and display.sh
build=$1 work=$2
step "records where the game's folder cannot be written, and one copy of the game at a time"
# The portable game unpacked with a file named txt where its records' folder should be: no user,
# root included, can write there.
python3 -m zipfile -e "$(ls "$build"/gomoku-*-win64.zip)" "$work/portable"
ro=$(ls -d "$work"/portable/gomoku-*-win64)
echo "not a folder" >"$ro/txt"
game=$(winepath -w "$ro/gomoku.exe")
(cd "$ro" && exec wine "$game" 2>"$work/first.err") & first=$!
two_player
click $((62 + 25 * 6 + 12)) $((62 + 25 * 4 + 12))
# The message at the first record: a window named 五子棋 beside the game's, which reads PVP.
box=$(display_window '^五子棋$' "$window") || fail "no message at the first record"
wmctrl -ic "$box"
display_gone "$box" || fail "the message at the first record stays open"
display_until "$display_patience" reads "$record" "1 6 4 0" || fail "the record is not in %APPDATA%: $(cat "$record")"
reads "${record%1.txt}2.txt" "1 5 3 0" || fail "the older record is not kept as 2.txt"
grep -q "cannot write txt: .*; the records go to" "$work/first.err" || fail "the first copy said: $(cat "$work/first.err")"
[[ $(cat "$ro/txt") == "not a folder" ]] || fail "the file named txt was touched"

(cd "$ro" && exec wine "$game" 2>"$work/second.err") & second=$!
box=$(display_window '^五子棋$' "$window") || fail "no message from a second copy"
wmctrl -ic "$box"
display_finished "$second" "the second copy" || fail "after its message was closed"
grep -q "another copy of the game keeps the records" "$work/second.err" || fail "the second copy said: $(cat "$work/second.err")"
[[ $(tr -d '\r' <"$record") == "1 6 4 0" ]] || fail "the second copy touched the records"

# The first copy killed outright: a copy started after it keeps the records.
kill -9 "$first"
wait "$first" 2>/dev/null || true
display_gone "$window" || fail "the killed copy's window stays"
(cd "$ro" && exec wine "$game" 2>"$work/third.err") & third=$!
window=$(display_window '^五子棋$') || fail "no title after a crash"
titled
grep -q "another copy" "$work/third.err" && fail "a crashed copy left the records locked"
wmctrl -ic "$window"
display_finished "$third" "the copy after the crash" || fail "after its window was closed"
