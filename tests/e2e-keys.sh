#!/usr/bin/env bash
# Plays the game by keys alone, as a person without a mouse would: a real window under Xvfb with
# a window manager, real key presses (xdotool), a whole game in each mode, the replay by keys,
# screenshots of the highlight and the record files. The pointer stays outside the window until
# the last step, which shows that the mouse's move hides the highlight.
# Usage: e2e-keys.sh path/to/gomoku
# GOMOKU_RUNNER names a program that starts the game (wine, for the Windows build).
set -euo pipefail
game=$(realpath "$1")
source_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$source_dir/tests/lib/check.sh"
source "$source_dir/tests/lib/display.sh"
display_test
xdotool mousemove 0 0  # outside the window, which opens in the middle of the screen

fail_shows() { cat "$work/stderr" >&2 2>/dev/null; cp "$work/shot.png" "${E2E_SHOT:-/dev/null}" 2>/dev/null; }

(cd "$work" && exec ${GOMOKU_RUNNER:-} "$game" 2>"$work/stderr") & game_pid=$!
window=$(display_window "^五子棋$") || fail "no title window (the game $(display_state "$game_pid"))"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"

keys() { xdotool key --delay 15 "$@"; }
shot() { display_shot "$window" "$work/shot.png"; }
# A drawing pixel of the last shot as "r g b", 0..255.
rgb() {
  convert "$work/shot.png" -format "%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)] %[fx:int(255*p{$1,$2}.b)]" info:
}
lum() { display_lum "$work/shot.png" "$1" "$2"; }
# The highlight's red ring lies on the pixel.
ringed() { read -r r g b < <(rgb "$1" "$2"); ((r > 180 && g < 90 && b < 90)); }
# Takes shots until the command holds.
shot_holds() { shot && "$@"; }
until_shot() { display_until "$display_patience" shot_holds "$@"; }
caption() { display_caption "$window"; }
expect_caption() { display_expect_caption "$window" "$1" || fail "caption"; }
cell() { echo $((62 + 25 * $1 + 12)) $((62 + 25 * $2 + 12)); }
text() { display_text "$1"; }
lines() { display_lines "$1"; }
ended_game() { [[ $(text "$1" | tail -n 1 | awk '{print $4}') =~ ^[123]$ ]]; }
lines_or_end() { display_has_lines "$1" "$2" || ended_game "$1"; }
# Waits until the record has at least n lines or its game has ended.
record_until() { display_until "$display_patience" lines_or_end "$1" "$2" || fail "$1 has $(lines "$1") lines, expected $2"; }
# The board's cursor, as the game keeps it: arrows to a cell, then Enter.
cx=7 cy=7
walk() {
  local k=()
  while ((cx < $1)); do k+=(Right); cx=$((cx + 1)); done
  while ((cx > $1)); do k+=(Left); cx=$((cx - 1)); done
  while ((cy < $2)); do k+=(Down); cy=$((cy + 1)); done
  while ((cy > $2)); do k+=(Up); cy=$((cy - 1)); done
  keys "${k[@]}" Return
}

step "title: the first key shows the highlight, Enter chooses"
shot
ringed 37 202 && fail "a highlight before any key"
keys Tab
until_shot ringed 37 202 || fail "no highlight on 人人对战 after Tab"
keys Return
expect_caption PVP

step "player versus player by keys: black wins"
until_shot ringed $((62 + 7 * 25)) $((62 + 7 * 25)) || fail "no cursor on the centre"
for c in "3 7" "3 8" "4 7" "4 8" "5 7" "5 8" "6 7" "6 8" "7 7"; do walk $c; done
record_until "$work/txt/pvp/1.txt" 9
[[ $(text "$work/txt/pvp/1.txt" | tr '\n' ' ') == "1 3 7 0 2 3 8 0 3 4 7 0 4 4 8 0 5 5 7 0 6 5 8 0 7 6 7 0 8 6 8 0 9 7 7 1 " ]] ||
  fail "pvp record $(text "$work/txt/pvp/1.txt" | tr '\n' ' ')"
shot
(($(lum $(cell 3 7)) < 90)) || fail "no black stone on (3, 7)"
cp "$work/shot.png" "$work/played.png"

step "重玩 and 棋局1 by Tab and Shift+Tab"
keys Tab Tab Tab Tab Return  # the board, 棋局1, 棋局2, 棋局3, 重玩
# Off the grid lines that cross in the cell's middle: wood, or a black stone.
until_shot eval '(($(lum 156 244) > 90))' || fail "重玩 left the stones"
keys shift+Tab shift+Tab shift+Tab Return
until_shot eval '(($(lum 156 244) < 90))' || fail "棋局1 shows no stone on (3, 7)"
changed=$(compare -metric AE -extract 25x25+137+237 "$work/played.png" "$work/shot.png" null: 2>&1 || true)
((${changed%% *} > 5)) || fail "no number on the first stone ($changed pixels differ)"

step "Esc, then a whole game against the machine by keys"
keys Escape
expect_caption 五子棋
keys Down Return  # the highlight is still shown: 人人对战, then 人机对战
expect_caption PVE
record=$work/txt/pve/1.txt
cx=7 cy=7
taken=" 7,7 "
for move in $(seq 2 2 224); do
  # The person plays the first empty cell from the top-left, row by row.
  for ((i = 0; i < 225; i++)); do [[ $taken == *" $((i % 15)),$((i / 15)) "* ]] || break; done
  walk $((i % 15)) $((i / 15))
  record_until "$record" $((move + 1))
  taken=" $(text "$record" | awk '{printf "%s,%s ", $2, $3}')"
  [[ $(text "$record" | tail -n 1 | awk '{print $4}') != 0 ]] && break
done
last=$(text "$record" | tail -n 1)
[[ $last =~ ^[0-9]+\ [0-9]+\ [0-9]+\ [123]$ ]] || fail "the game against the machine did not end: $last"
awk '$1 != NR { exit 1 }' <(text "$record") || fail "pve record out of order"
echo "   ended after $(lines "$record") moves: $last"

step "Esc, then the machine against itself: 开始, and Enter held on 点此继续 to the end"
keys Escape
expect_caption 五子棋
keys Down Down Return
expect_caption EVE
keys Return  # 开始, which puts the keys on 点此继续 at the game's next frame: held before then,
until_shot ringed 162 439 || fail "开始 did not put the keys on 点此继续"  # Enter would press 开始 again
xdotool keydown Return
record=$work/txt/eve/1.txt
display_until "$display_patience" ended_game "$record" || true
xdotool keyup Return
last=$(text "$record" | tail -n 1)
[[ $last =~ ^[0-9]+\ [0-9]+\ [0-9]+\ [123]$ ]] || fail "the machines' game did not end: $last"
awk '$1 != NR { exit 1 }' <(text "$record") || fail "eve record out of order"
echo "   ended after $(lines "$record") moves: $last"

step "the mouse's move hides the highlight, the next key shows it again"
shot
ringed 162 439 || fail "no highlight on 点此继续"
read -r ox oy < <(xwininfo -id "$window" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {print x, $4}')
xdotool mousemove $((ox + 300)) $((oy + 30))
until_shot eval '! ringed 162 439' || fail "the highlight stayed after the mouse moved"
keys Tab
until_shot ringed 162 439 || fail "no highlight after Tab"

step "closing the window"
wmctrl -ic "$window"
display_finished "$game_pid" "the game" || fail "after its window was closed"
echo "end-to-end by keys: passed"
