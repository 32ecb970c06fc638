#!/usr/bin/env bash
# 菜单 in a real window: a right click on the title does nothing; on a game screen it opens the
# menu there, Esc and a click outside close it (the click placing no stone), a choice acts and
# the game goes on. With a folder named, it also keeps screenshots of each comfort switched on.
# Usage: menu.sh path/to/gomoku [scale] [shots]   (scale 2: the window twice its size;
# GOMOKU_RUNNER names a program that starts it: wine)
set -euo pipefail
game=$(realpath "$1")
scale=${2:-1}
shots=${3:+$(realpath "$3")}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
source "$source_dir/tests/lib/check.sh"
source "$source_dir/tests/lib/display.sh"
trap 'kill $game_pid 2>/dev/null || true; display_stop; rm -rf "$work"' EXIT
cp -r "$source_dir/image" "$work/"

game_pid=
display_start
fail_shows() { cat "$work/stderr" >&2 2>/dev/null; }

(cd "$work" && exec ${GOMOKU_RUNNER:-} "$game" 2>"$work/stderr") & game_pid=$!
window=$(display_window "^五子棋$") || fail "no title window (the game $(display_state "$game_pid"))"

# A right click: press, a person's 80 ms, release, at pixel (x, y) of the drawing.
right_click() {
  local x y
  read -r x y < <(xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { print x, $4 }')
  xdotool mousemove --sync $((x + $1 * scale + scale / 2)) $((y + $2 * scale + scale / 2)) 2>/dev/null || true
  xdotool mousedown 3
  sleep 0.08
  xdotool mouseup 3
}
click() { display_click "$window" "$1" "$2" "$scale"; }
cell() { echo $((62 + 25 * $1 + 12)) $((62 + 25 * $2 + 12)); }
lum_now() {
  display_shot "$window" "$work/shot.png" && display_lum "$work/shot.png" "$1" "$2" "$scale"
}
# The menu's dark paper at (x, y), or the board's light wood there.
dark_at() { local l; l=$(lum_now "$1" "$2") && ((l < 70)); }
light_at() { local l; l=$(lum_now "$1" "$2") && ((l > 110)); }
expect_caption() { display_expect_caption "$window" "$1" || fail "caption not $1 but $(display_caption "$window")"; }
fit() {
  display_until "$display_patience" display_is_size "$window" "$1" || fail "the window is not $1 wide"
  if [[ $scale != 1 ]]; then
    xdotool windowsize --sync "$window" $(($1 * scale)) $(($1 * scale)) 2>/dev/null ||
      xdotool windowsize "$window" $(($1 * scale)) $(($1 * scale))
  fi
}
display_is_size() { [[ $(display_size "$1") == "$(($2 * scale)) $(($2 * scale))" || $(display_size "$1") == "$2 $2" ]]; }
keep() {
  [[ -n $shots ]] || return 0
  display_shot "$window" "$shots/$1@${scale}x.png" || fail "no screenshot $1"
}
# Whether the rectangle (x, y, w, h) of the drawing shows the colour somewhere.
shows_colour() {
  display_shot "$window" "$work/shot.png" &&
    [[ $(convert "$work/shot.png" -crop "$(($4 * scale))x$(($5 * scale))+$(($2 * scale))+$(($3 * scale))" +repage \
      -fill black -fuzz 8% +opaque "$1" -format '%[fx:maxima.r+maxima.g+maxima.b>0.3]' info:) == 1 ]]
}
tile() { echo $((62 + 25 * $1)) $((62 + 25 * $2)) 25 25; }
keys() { xdotool key --window "$window" --clearmodifiers "$@" 2>/dev/null || xdotool key "$@"; }

step "the title: a right click on 退出 does nothing, and 人人对战 still opens"
fit 375
display_await_shows "$window" 187 40 "$(display_picture "$source_dir/image/3.jpg" 187 40)" "$scale" ||
  fail "no title picture"
right_click 300 350
click 60 220
expect_caption PVP
fit 499

step "a right click on the board opens the menu there; Esc closes it"
display_until "$display_patience" light_at 104 104 || fail "no board"
right_click 100 100
display_until "$display_patience" dark_at 104 104 || fail "no menu after the right click"
keep menu
keys Escape
display_until "$display_patience" light_at 104 104 || fail "Esc did not close the menu"

step "a click outside closes it and places no stone; the next click places one"
right_click 100 100
display_until "$display_patience" dark_at 104 104 || fail "no menu"
click $(cell 13 13)
display_until "$display_patience" light_at 104 104 || fail "the click outside did not close the menu"
click $(cell 7 7)
display_until "$display_patience" dark_at $(cell 7 7) || fail "no stone after the menu"
[[ $(display_text "$work/txt/pvp/1.txt") == "1 7 7 0" ]] ||
  fail "the record is $(display_text "$work/txt/pvp/1.txt" | tr '\n' '|'), not the one stone on h8"

step "a choice (坐标) acts, and its click places no stone under the menu"
right_click 100 100
display_until "$display_patience" dark_at 104 104 || fail "no menu"
click 150 190
display_until "$display_patience" light_at 104 104 || fail "the choice did not close the menu"
click $(cell 8 6)
display_await_lines "$work/txt/pvp/1.txt" 2 || fail "the game does not go on after the menu"
[[ $(display_text "$work/txt/pvp/1.txt") == $'1 7 7 0\n2 8 6 0' ]] ||
  fail "the record is $(display_text "$work/txt/pvp/1.txt" | tr '\n' '|')"

if [[ -n $shots ]]; then
  step "screenshots of the comforts at ${scale}x"
  keep coordinates
  for c in "9 5" "6 8" "8 8" "7 6"; do click $(cell $c); done
  display_await_lines "$work/txt/pvp/1.txt" 6 || fail "the moves for the screenshots"
  keys ctrl+l
  # The last stone's red mark, on (7, 6), or its red number with 手数.
  display_until "$display_patience" shows_colour '#E8261E' $(tile 7 6) || fail "no mark on the last stone"
  keep last-move
  keys ctrl+m
  display_until "$display_patience" shows_colour '#FCFCFC' $(tile 9 5) || fail "no number on the black stone on (9, 5)"
  keep move-numbers
  keys ctrl+m ctrl+l ctrl+h
  # The hint's blue frame on its empty cell.
  display_until "$display_patience" shows_colour '#1466E0' 62 62 375 375 || fail "no hint shown"
  keep hint
fi

step "the window closed: status 0"
wmctrl -ic "$window"
display_finished "$game_pid" "the game" || fail "after its window was closed"
game_pid=
echo "the menu in a real window: passed"
