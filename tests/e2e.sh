#!/usr/bin/env bash
# Plays the game as a person would: a real window under Xvfb with a window manager, real mouse
# clicks at window pixels, screenshots and the record files.
# Usage: e2e.sh path/to/gomoku [scale]   (scale 2: the window enlarged to twice its size)
# GOMOKU_RUNNER names a program that starts the game (wine, for the Windows build).
set -euo pipefail
game=$(realpath "$1")
scale=${2:-1}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
source "$source_dir/scripts/display.sh"
trap 'kill $game_pid 2>/dev/null || true; display_stop; rm -rf "$work"' EXIT
cp -r "$source_dir/image" "$work/"
# A build with the leak checker: ignore what system libraries keep until the end.
export LSAN_OPTIONS="suppressions=$source_dir/tests/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

game_pid=
display_start

fail() { echo "FAIL: $*" >&2; cat "$work/stderr" >&2 2>/dev/null; exit 1; }
step() { echo "-- $*"; }

(cd "$work" && exec ${GOMOKU_RUNNER:-} "$game" 2>"$work/stderr") & game_pid=$!
window=$(display_window '^五子棋$') || fail "no title window"

# The window at the scale asked for; a screen switch brings back the drawing's own size.
fit() {
  local w=$1
  if [[ $scale != 1 ]]; then
    xdotool windowsize --sync "$window" $((w * scale)) $((w * scale)) 2>/dev/null || xdotool windowsize "$window" $((w * scale)) $((w * scale))
  fi
  sleep 0.3
}
click() {  # drawing pixel x y
  display_click "$window" "$1" "$2" "$scale"
  sleep 0.15
}
shot() { import -window "$window" "$work/shot.png"; }
# Luminance 0..255 of a drawing pixel in the last shot.
lum() {
  convert "$work/shot.png" -format "%[fx:int(255*p{$(($1 * scale + scale / 2)),$(($2 * scale + scale / 2))}.luminance)]" info:
}
caption() { xdotool getwindowname "$window"; }
expect_caption() {
  for _ in $(seq 30); do [[ $(caption) == "$1" ]] && return; sleep 0.1; done
  fail "caption $(caption), expected $1"
}
cell() { echo $((62 + 25 * $1 + 12)) $((62 + 25 * $2 + 12)); }
lines() { [[ -f "$1" ]] && wc -l < "$1" || echo 0; }
# Waits until a record has at least n lines: the game writes each move as it is played.
await_lines() {
  for _ in $(seq 100); do (( $(lines "$1") >= $2 )) && return; sleep 0.1; done
}
# A record's lines, without the CR that ends them on Windows.
text() { tr -d '\r' < "$1"; }

step "title"
fit 375
shot
[[ $(convert "$work/shot.png" -format '%w' info:) -eq $((375 * scale)) ]] || fail "title window width"
title_ref=$(convert "$source_dir/image/3.jpg" -format "%[fx:int(255*p{187,40}.luminance)]" info:)
(( $(lum 187 40) - title_ref < 12 && title_ref - $(lum 187 40) < 12 )) || fail "title picture not shown"

step "player versus player: black wins"
click 60 220
expect_caption PVP
fit 499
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
sleep 0.3
shot
(( $(lum $(cell 3 7)) < 90 )) || fail "replay shows no black stone on (3, 7)"
# The move number 1 is written in white over the black stone at (3, 7).
changed=$(compare -metric AE -extract $((25 * scale))x$((25 * scale))+$(((62 + 75) * scale))+$(((62 + 175) * scale)) \
  "$work/played.png" "$work/shot.png" null: 2>&1 || true)
(( ${changed%% *} > 5 )) || fail "no number drawn on the first stone ($changed pixels differ)"

step "back, player versus machine"
click 470 480
expect_caption 五子棋
fit 375
click 60 275
expect_caption PVE
fit 499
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
fit 375
click 60 325
expect_caption EVE
fit 499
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
status=0
wait "$game_pid" || status=$?
[[ $status -eq 0 ]] || fail "the game ended with status $status"
echo "end-to-end at scale $scale: passed"
