#!/usr/bin/env bash
# The display gone under the game, as at a logout or when the X server fails: the game ends at
# once, with status 1 (it could not go on), and the record of the game on the board is whole.
# Xlib's own answer once ran the program's end against the dead connection, which spun a core
# for good.
# Usage: hostile-display.sh path/to/gomoku
set -euo pipefail
game=$(realpath "$1")
source_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$source_dir/tests/lib/check.sh"
source "$source_dir/tests/lib/display.sh"
fail_shows() { cat "$work/game.err" >&2 2>/dev/null; }
display_test
record=$work/txt/pvp/1.txt

(cd "$work" && exec "$game" 2>"$work/game.err") & game_pid=$!
window=$(display_window '^五子棋$') || fail "no title window"
display_click "$window" 60 220
display_expect_caption "$window" PVP || fail "no two-player screen"
display_click "$window" $((62 + 25 * 7 + 12)) $((62 + 25 * 7 + 12))
display_await_lines "$record" 1 || fail "no first record"
display_click "$window" $((62 + 25 * 8 + 12)) $((62 + 25 * 7 + 12))
display_await_lines "$record" 2 || fail "no second record"

kill -9 "${display_pids[0]}"  # the X server, gone at once as a failing one goes
display_ended "$game_pid" || { display_state "$game_pid"; fail "the game still runs without its display"; }
status=0
wait "$game_pid" || status=$?
((status == 1)) || fail "the game ended with status $status, not 1"
grep -q 'the display is gone' "$work/game.err" || fail "the game did not say why it ended"
[[ $(cat "$record") == $'1 7 7 0\n2 8 7 0' ]] || fail "the record after the display went: $(cat "$record")"
echo "hostile-display: passed (the game ended with status 1, its record whole)"
