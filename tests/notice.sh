#!/usr/bin/env bash
# The game's message boxes in a real X window: drawn by the game in its own fonts (X's own box
# has no Chinese), closed by a click on 确定 or by Enter, and the game plays on after them.
# First the records' folder is a file, so the first record goes to the player's own folder and
# the box says so, over a game window enlarged to twice its size; then a second copy of the game
# on the same folder says 五子棋已在运行 and ends.
# Usage: notice.sh path/to/gomoku
set -euo pipefail
game=$(realpath "$1")
source_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$source_dir/tests/lib/check.sh"
source "$source_dir/tests/lib/display.sh"
fail_shows() { cat "$work/first.err" "$work/second.err" >&2 2>/dev/null; }
display_test
echo "not a folder" >"$work/txt"
export XDG_DATA_HOME=$work/data
record=$XDG_DATA_HOME/wuziqi/txt/pvp/1.txt

# The box drawn by the game: its paper the page's dark brown, its words in light ink. A box is
# named before its first picture, and a slow machine may take a moment to draw it.
drawn() {
  display_shot "$1" "$work/box.png" &&
    [[ $(convert "$work/box.png" -format '%[hex:p{5,5}]' info:) == 2B1A0C* ]] &&
    (($(convert "$work/box.png" -crop 340x20+20+20 -colorspace Gray -threshold 60% -format '%[fx:int(mean*w*h)]' info:) > 40))
}
# The title drawn at twice its size: a pixel of its picture that lies outside the window's old size.
title_ref=$(convert "$source_dir/image/3.jpg" -format "%[fx:int(255*p{350,350}.luminance)]" info:)
title_at_2x() {
  local l
  display_shot "$window" "$work/shot.png" || return 1
  l=$(display_lum "$work/shot.png" 350 350 2)
  ((l - title_ref < 12 && title_ref - l < 12))
}

(cd "$work" && exec "$game" 2>"$work/first.err") &
window=$(display_window '^五子棋$') || fail "no title window"
xdotool windowsize --sync "$window" 750 750
display_until "$display_patience" title_at_2x || fail "the title is not drawn at twice its size"
display_click "$window" 60 220 2
display_expect_caption "$window" PVP || fail "no two-player screen"
display_click "$window" $((62 + 25 * 7 + 12)) $((62 + 25 * 7 + 12)) 2
# The box: a window named 五子棋 that is not the game's own (which reads PVP now).
notice=$(display_window '^五子棋$' "$window") || fail "no box at the first record"
display_until "$display_patience" drawn "$notice" || fail "the box at the first record is not the game's own"
# 确定 lies in the middle of the box's last 54 pixels.
read -r _ height < <(display_size "$notice")
display_click "$notice" 190 $((height - 37))
display_gone "$notice" || fail "the box stays open after 确定"
display_await_lines "$record" 1 || fail "no first record after 确定"
[[ $(cat "$record") == "1 7 7 0" ]] || fail "the first record after 确定: $(cat "$record")"
display_click "$window" $((62 + 25 * 8 + 12)) $((62 + 25 * 7 + 12)) 2
display_await_lines "$record" 2 || fail "no second move after the box"
[[ $(cat "$record") == $'1 7 7 0\n2 8 7 0' ]] || fail "the game after the box: $(cat "$record")"
echo "-- the box at the first record: drawn by the game, closed by 确定, the game plays on"

(cd "$work" && exec "$game" 2>"$work/second.err") & second=$!
notice=$(display_window '^五子棋$' "$window") || fail "no box from the second copy"
display_until "$display_patience" drawn "$notice" || fail "the second copy's box is not the game's own"
# Enter goes to the window that has the keyboard: the box, once the window manager has made it so.
display_until "$display_patience" xdotool windowactivate --sync "$notice" 2>/dev/null || fail "the box does not take the keyboard"
xdotool key Return
display_finished "$second" "the second copy" || fail "after Enter"
echo "-- the second copy: 五子棋已在运行, closed by Enter, status 0"
echo "notice: passed"
