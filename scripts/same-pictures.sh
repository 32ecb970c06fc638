#!/usr/bin/env bash
# Takes the same screenshots of two builds of the game in a real window under Xvfb and tells how
# many pixels differ between them: the title, the three game screens, a replay with numbered
# stones and the keyboard's highlight on a cell and on a button, at the drawing's own size and
# with the window enlarged. For a change to the window layer that must not change the picture.
# Usage: same-pictures.sh path/to/gomoku-before path/to/gomoku-after [scale ...]   (default 1 2)
# Every screen shown must come out the same in both: the script ends with status 1 otherwise.
# SAME_PICTURES_KEEP names a folder that keeps the shots.
# GOMOKU_RUNNER names a program that starts the game: wine, for the Windows build, runs both in
# one throw-away Wine prefix of the script's own (tests/lib/wineprefix.sh).
set -euo pipefail
before=$(realpath "$1")
after=$(realpath "$2")
shift 2
scales=("${@:-1}")
[[ $# -gt 0 ]] || scales=(1 2)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$source_dir/tests/lib/check.sh"
source "$source_dir/tests/lib/display.sh"
source "$source_dir/tests/lib/wineprefix.sh"
display_test_end() { wine_prefix_stop; }
display_test
[[ ${GOMOKU_RUNNER:-} != wine ]] || wine_prefix "$work"

cell() { echo $((62 + 25 * $1 + 12)) $((62 + 25 * $2 + 12)); }

# Shots until two in a row are the same: the screen has drawn what the last input asked for.
settle() {
  local name=$1 last=$dir/last.png
  display_shot "$window" "$last"
  for _ in $(seq 200); do
    sleep 0.2
    display_shot "$window" "$dir/$name.png"
    [[ $(compare -metric AE "$last" "$dir/$name.png" null: 2>&1 || true) == 0 ]] && return 0
    cp "$dir/$name.png" "$last"
  done
  fail "$name never settles"
}

# One run of a build at a scale: its shots in $dir.
shots() {
  local game=$1 scale=$2
  dir=$work/$3
  mkdir -p "$dir/run/txt/pvp" "$dir/run/txt/pve" "$dir/run/txt/eve"
  cp -r "$source_dir/image" "$dir/run/"
  # A game for the replay: black wins along row 7.
  printf '%s\n' "1 3 7 0" "2 3 8 0" "3 4 7 0" "4 4 8 0" "5 5 7 0" "6 5 8 0" "7 6 7 0" "8 6 8 0" "9 7 7 1" >"$dir/run/txt/pvp/1.txt"
  xdotool mousemove 0 0
  (cd "$dir/run" && exec ${GOMOKU_RUNNER:-} "$game" 2>"$dir/stderr") & game_pid=$!
  window=$(display_window "^五子棋$") || fail "no title window (the game $(display_state "$game_pid"): $(head -c 500 "$dir/stderr"))"
  # A new screen opens at its own size, or as much enlarged as the one before.
  sized() { [[ $(display_size "$window") == "$1 $1" || $(display_size "$window") == "$(($1 * scale)) $(($1 * scale))" ]]; }
  fit() {
    display_until "$display_patience" sized "$1" || fail "not $1 wide"
    ((scale == 1)) || xdotool windowsize --sync "$window" $(($1 * scale)) $(($1 * scale)) 2>/dev/null || true
    display_await_shows "$window" "$2" "$3" "$4" "$scale" || fail "the screen is not drawn"
  }
  click() { display_click "$window" "$1" "$2" "$scale"; }
  fit 375 187 40 "$(display_picture "$source_dir/image/3.jpg" 187 40)"
  settle title
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
  xdotool key Tab
  settle title-keys
  click 60 220
  display_expect_caption "$window" PVP
  fit 499 320 490 255
  settle pvp
  for c in "3 3" "4 4" "5 3" "11 12"; do click $(cell $c); done
  display_await_lines "$dir/run/txt/pvp/1.txt" 4
  settle pvp-stones
  xdotool key Tab
  settle pvp-key-cell
  xdotool key Tab Tab
  settle pvp-key-button
  click 470 440  # 重玩
  click 30 330   # 棋局1: the game written above, numbered
  settle pvp-replay
  click 470 480
  display_expect_caption "$window" 五子棋
  click 60 275
  display_expect_caption "$window" PVE
  fit 499 320 490 255
  centre() { display_shot "$window" "$dir/centre.png" && (($(display_lum "$dir/centre.png" $(cell 7 7) "$scale") < 90)); }
  display_until "$display_patience" centre || fail "the machine did not open on the centre"
  settle pve
  click 470 480
  display_expect_caption "$window" 五子棋
  click 60 325
  display_expect_caption "$window" EVE
  fit 499 320 490 255
  settle eve
  click 470 410  # 开始
  settle eve-started
  wmctrl -ic "$window"
  display_ended "$game_pid" || fail "the game still runs"
  wait "$game_pid" || true
}

status=0
for scale in "${scales[@]}"; do
  shots "$before" "$scale" "before$scale"
  shots "$after" "$scale" "after$scale"
  for shot in "$work/before$scale"/*.png; do
    name=$(basename "$shot" .png)
    [[ $name == last || $name == centre ]] && continue
    other=$work/after$scale/$name.png
    differ=$(compare -metric AE "$shot" "$other" "$work/diff-$scale-$name.png" 2>&1 || true)
    size=$(identify -format '%wx%h' "$shot")
    echo "scale $scale  $name ($size): $differ pixels differ"
    [[ $differ == 0 ]] || status=1
    if [[ -n ${SAME_PICTURES_KEEP:-} ]]; then  # a folder for the shots, to look at
      cp "$shot" "$SAME_PICTURES_KEEP/before-$scale-$name.png"
      cp "$other" "$SAME_PICTURES_KEEP/after-$scale-$name.png"
      [[ $differ == 0 ]] || cp "$work/diff-$scale-$name.png" "$SAME_PICTURES_KEEP/"
    fi
  done
done
exit $status
