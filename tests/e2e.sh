#!/usr/bin/env bash
# Plays the game as a person would: a real window under Xvfb with a window manager, real mouse
# clicks at window pixels, screenshots and the record files.
# Usage: e2e.sh path/to/gomoku [scale]   (scale 2: the window enlarged to twice its size)
# GOMOKU_RUNNER names a program that starts the game (wine, for the Windows build).
set -euo pipefail
game=$(realpath "$1")
scale=${2:-1}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$source_dir/tests/lib/check.sh"
source "$source_dir/tests/lib/display.sh"
display_test

fail_shows() { cat "$work/stderr" >&2 2>/dev/null; }

(cd "$work" && exec ${GOMOKU_RUNNER:-} "$game" 2>"$work/stderr") & game_pid=$!
window=$(display_window "^五子棋$") || fail "no title window (the game $(display_state "$game_pid"))"

# The window at the scale asked for, showing the screen's picture at that size: pixel (x, y) of
# the drawing, which at twice the size lies outside the window's old size, has luminance lum.
# A screen switch brings back the drawing's own size first.
fit() {
  local w=$1
  display_until "$display_patience" display_is_size "$window" "$w" || fail "the window is not ${w} wide"
  if [[ $scale != 1 ]]; then
    xdotool windowsize --sync "$window" $((w * scale)) $((w * scale)) 2>/dev/null || xdotool windowsize "$window" $((w * scale)) $((w * scale))
  fi
  display_await_shows "$window" "$2" "$3" "$4" "$scale" || fail "the screen is not drawn ${scale} times its size"
}
display_is_size() { [[ $(display_size "$1") == "$(($2 * scale)) $(($2 * scale))" || $(display_size "$1") == "$2 $2" ]]; }
click() { display_click "$window" "$1" "$2" "$scale"; }
shot() { display_shot "$window" "$work/shot.png" || fail "no screenshot"; }
lum() { display_lum "$work/shot.png" "$1" "$2" "$scale"; }
expect_caption() { display_expect_caption "$window" "$1" || fail "caption"; }
cell() { echo $((62 + 25 * $1 + 12)) $((62 + 25 * $2 + 12)); }
lines() { display_lines "$1"; }
await_lines() { display_await_lines "$1" "$2" || fail "$1 has $(lines "$1") lines, not $2"; }
text() { display_text "$1"; }
title_ref=$(display_picture "$source_dir/image/3.jpg" 187 40)
# The game screens' status box, white, at a corner that lies outside the drawing's own size at 2x.
status_ref=255

step "title"
fit 375 187 40 "$title_ref"
shot
[[ $(convert "$work/shot.png" -format '%w' info:) -eq $((375 * scale)) ]] || fail "title window width"

step "player versus player: black wins"
click 60 220
expect_caption PVP
fit 499 320 490 "$status_ref"
for c in "3 7" "3 8" "4 7" "4 8" "5 7" "5 8" "6 7" "6 8" "7 7"; do click $(cell $c); done
await_lines "$work/txt/pvp/1.txt" 9
[[ $(lines "$work/txt/pvp/1.txt") -eq 9 ]] || fail "pvp record has $(lines "$work/txt/pvp/1.txt") lines"
[[ $(text "$work/txt/pvp/1.txt" | tail -n 1) == "9 7 7 1" ]] || fail "pvp last line $(text "$work/txt/pvp/1.txt" | tail -n 1)"
shot
(( $(lum $(cell 3 7)) < 90 )) || fail "no black stone on (3, 7)"
(( $(lum $(cell 3 8)) > 170 )) || fail "no white stone on (3, 8)"
(( $(lum 170 445) > 200 )) || fail "status box not white"
# The heading, white Chinese characters on black, has ink: a font with Chinese characters drew it.
ink=$(convert "$work/shot.png" -crop $((200 * scale))x$((36 * scale))+$((180 * scale))+$((10 * scale)) \
  -threshold 50% -format "%[fx:int(mean*w*h/$((scale * scale)))]" info: 2>/dev/null || echo 0)
(( ink > 150 )) || fail "the heading has $ink pixels of ink"
! grep -q 'no font with Chinese characters' "$work/stderr" || fail "no Chinese font"
cp "$work/shot.png" "$work/played.png"

step "replay with numbers"
click 470 440
click 30 330
# The move number 1 is written in white over the black stone at (3, 7).
numbered() {
  shot
  changed=$(compare -metric AE -extract $((25 * scale))x$((25 * scale))+$(((62 + 75) * scale))+$(((62 + 175) * scale)) \
    "$work/played.png" "$work/shot.png" null: 2>&1 || true)
  ((${changed%% *} > 5))
}
display_until "$display_patience" numbered || fail "no number drawn on the first stone ($changed pixels differ)"
(( $(lum $(cell 3 7)) < 90 )) || fail "replay shows no black stone on (3, 7)"

step "back, player versus machine"
click 470 480
expect_caption 五子棋
fit 375 187 40 "$title_ref"
click 60 275
expect_caption PVE
fit 499 320 490 "$status_ref"
shot
(( $(lum $(cell 7 7)) < 90 )) || fail "the machine did not open on the centre"
click $(cell 3 3)
await_lines "$work/txt/pve/1.txt" 3
[[ $(lines "$work/txt/pve/1.txt") -eq 3 ]] || fail "pve record has $(lines "$work/txt/pve/1.txt") lines"
text "$work/txt/pve/1.txt" | head -n 2 | tr '\n' ' ' | grep -qx '1 7 7 0 2 3 3 0 ' || fail "pve record starts $(head -n 2 "$work/txt/pve/1.txt")"
read -r _ mx my _ < <(tail -n 1 "$work/txt/pve/1.txt")
shot
(( $(lum $(cell 3 3)) > 170 )) || fail "no white stone on (3, 3)"
(( $(lum $(cell "$mx" "$my")) < 90 )) || fail "the machine's answer ($mx, $my) not shown"

step "back, machine versus machine"
click 470 480
expect_caption 五子棋
fit 375 187 40 "$title_ref"
click 60 325
expect_caption EVE
fit 499 320 490 "$status_ref"
click 470 410
for _ in 1 2 3; do click 240 470; done
await_lines "$work/txt/eve/1.txt" 3
# At 20 frames a second a press plays a stone in every frame that begins while it is held, so
# a click of 80 ms plays one stone or more.
[[ $(lines "$work/txt/eve/1.txt") -ge 3 ]] || fail "eve record has $(lines "$work/txt/eve/1.txt") lines"
[[ $(text "$work/txt/eve/1.txt" | head -n 1) == "1 7 7 0" ]] || fail "eve record starts $(head -n 1 "$work/txt/eve/1.txt")"
awk '$1 != NR { exit 1 }' "$work/txt/eve/1.txt" || fail "eve record out of order"
[[ $(lines "$work/txt/pvp/1.txt") -eq 9 && $(lines "$work/txt/pve/1.txt") -eq 3 ]] || fail "other records changed"

step "closing the window"
wmctrl -ic "$window"
display_finished "$game_pid" "the game" || fail "after its window was closed"
echo "end-to-end at scale $scale: passed"
