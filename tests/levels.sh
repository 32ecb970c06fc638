#!/usr/bin/env bash
# The machine at 大师 in a real window, made to think for minutes (--think-ms): while it thinks,
# the window is unmapped and mapped again and moved and still shows the board, a click on the
# board is no move, 重玩 and 退出 act at once, and closing the window ends the game with status 0.
# Usage: levels.sh path/to/gomoku   (GOMOKU_RUNNER names a program that starts it: wine)
set -euo pipefail
game=$(realpath "$1")
source_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$source_dir/tests/lib/check.sh"
source "$source_dir/tests/lib/display.sh"
display_test

fail_shows() { cat "$work/stderr" >&2 2>/dev/null; }

step "a level that is none: status 2 and a message, before any window"
status=0
(cd "$work" && exec ${GOMOKU_RUNNER:-} "$game" --level 9 2>"$work/stderr") || status=$?
((status == 2)) || fail "status $status for --level 9"
grep -q 'level.*not "9"' "$work/stderr" || fail "the message was: $(cat "$work/stderr")"
! xdotool search --name '^五子棋$' >/dev/null 2>&1 || fail "a window was opened"

(cd "$work" && exec ${GOMOKU_RUNNER:-} "$game" --level 大师 --think-ms 600000 2>"$work/stderr") & game_pid=$!
window=$(display_window "^五子棋$") || fail "no title window (the game $(display_state "$game_pid"))"

click() { display_click "$window" "$1" "$2"; }
cell() { echo $((62 + 25 * $1 + 12)) $((62 + 25 * $2 + 12)); }
expect_caption() { display_expect_caption "$window" "$1" || fail "caption not $1 but $(display_caption "$window")"; }
# The screen shows black on (7, 7), white on (3, 3) and (4, 4) still empty: the board while the
# machine thinks about its second stone.
thinking_board() {
  display_shot "$window" "$work/shot.png" || return 1
  (($(display_lum "$work/shot.png" $(cell 7 7)) < 90)) && (($(display_lum "$work/shot.png" $(cell 3 3)) > 170)) &&
    (($(display_lum "$work/shot.png" 170 445) > 200))
}
opened() { display_shot "$window" "$work/shot.png" && (($(display_lum "$work/shot.png" $(cell 7 7)) < 90)); }
empty_ref() { display_lum "$work/shot.png" $(cell 12 12); }  # a cell no game here reaches
ms() { date +%s%3N; }
# Opens 人机对战 from the title and plays white's first stone on (3, 3): the machine then thinks.
start_thinking() {
  click 60 275
  expect_caption PVE
  display_until "$display_patience" opened || fail "the machine did not open on the centre"
  click $(cell 3 3)
  display_await_lines "$work/txt/pve/1.txt" 2 || fail "the person's stone is not recorded"
  display_until "$display_patience" thinking_board || fail "the board is not shown while the machine thinks"
}

step "player versus machine at 大师, the machine thinking"
start_thinking
empty=$(empty_ref)

step "unmapped and mapped again, moved: the board is drawn"
xdotool windowunmap --sync "$window"
xdotool windowmap --sync "$window"
display_until "$display_patience" thinking_board || fail "no board after the window was mapped again"
xdotool windowmove --sync "$window" 200 150 2>/dev/null || xdotool windowmove "$window" 200 150
display_until "$display_patience" thinking_board || fail "no board after the window was moved"

step "a board click while it thinks is no move"
click $(cell 12 12)
click 470 440  # 重玩 at once, after the click: the screen has had frames to act on it
display_await_shows "$window" $(cell 3 3) "$empty" || fail "重玩 did not clear the board"
display_shot "$window" "$work/shot.png"
(($(display_lum "$work/shot.png" $(cell 7 7)) < 90)) || fail "no opening stone after 重玩"
[[ $(display_text "$work/txt/pve/1.txt") == $'1 7 7 0\n2 3 3 0' ]] ||
  fail "the record is $(display_text "$work/txt/pve/1.txt" | tr '\n' '|')"

step "重玩 while it thinks"
click $(cell 3 3)
display_until "$display_patience" thinking_board || fail "not thinking again"
from=$(ms)
click 470 440
display_await_shows "$window" $(cell 3 3) "$empty" || fail "重玩 did not clear the board"
echo "重玩 to the new game's board: $(($(ms) - from)) ms"

step "退出 while it thinks"
click $(cell 3 3)
display_until "$display_patience" thinking_board || fail "not thinking again"
from=$(ms)
click 470 480
expect_caption 五子棋
echo "退出 to the title: $(($(ms) - from)) ms"

step "closing the window while it thinks"
start_thinking
from=$(ms)
wmctrl -ic "$window"
display_finished "$game_pid" "the game" || fail "after its window was closed"
echo "close to the end of the game: $(($(ms) - from)) ms"
[[ $(display_text "$work/txt/pve/1.txt") == $'1 7 7 0\n2 3 3 0' ]] ||
  fail "the record is $(display_text "$work/txt/pve/1.txt" | tr '\n' '|')"
echo "levels in a real window: passed"
