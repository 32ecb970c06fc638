#!/usr/bin/env bash
# Message boxes opened and closed, and the game left, many times over in real X windows: each
# window the game closes or leaves behind must stay out of every request the game still makes,
# so that every copy ends with status 0, on a busy machine as on a quiet one.
# A round: a second copy on a held folder says 五子棋已在运行 and ends (closed by Enter, then by
# 确定, by turns); a game on a folder whose txt is a file shows its box at the first move, goes on
# after it, goes back to the title and leaves through the exit zone; a game that only starts
# leaves through the exit zone at once.
# Usage: boxes.sh path/to/gomoku [rounds]
set -euo pipefail
game=$(realpath "$1")
rounds=${2:-10}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
source "$source_dir/tests/lib/check.sh"
source "$source_dir/tests/lib/display.sh"
# The copies still running, and only those: the number of one already waited for may belong to
# another process by now.
trap 'for p in $(jobs -p); do kill -9 "$p" 2>/dev/null || true; done; display_stop; rm -rf "$work"' EXIT
fail_where() { echo "round $round"; }
fail_shows() { cat "$work"/*.err >&2 2>/dev/null; }
round=0
display_start

title=$(display_picture "$source_dir/image/3.jpg" 187 40)
cell() { echo $((62 + 25 * $1 + 12)) $((62 + 25 * $2 + 12)); }
# Starts the game in folder $1 with standard error to $1.err; sets started to its pid.
start() {
  mkdir -p "$work/$1"
  cp -r "$source_dir/image" "$work/$1/"
  (cd "$work/$1" && exec "$game" 2>"$work/$1.err") &
  started=$!
}
# Waits for the game $1 to end and checks its status.
ended() {
  display_finished "$1" "$2" || fail "$2"
}
# The title window, drawn, of a game other than window $1: its id in title_window.
titled() {
  title_window=$(display_window "^五子棋$" "${1:-}") || fail "no title window"
  display_await_shows "$title_window" 187 40 "$title" || fail "the title is not drawn"
}
leave() {
  display_click "$1" 320 350
}
# The box drawn by the game, a window named 五子棋 other than the windows given: its id in box.
boxed() {
  box=$(display_window '^五子棋$' "$@") || fail "no box"
  display_until "$display_patience" display_has_caption "$box" 五子棋 || fail "the box lost its caption"
  # Its paper, the page's dark brown, once it is drawn.
  display_await_shows "$box" 5 5 "$(convert xc:'#2B1A0C' -format '%[fx:int(255*luminance)]' info:)" ||
    fail "the box is not drawn"
}

start keeper
keeper=$started
titled
keeper_window=$title_window
# Out of the way of the windows to come, which open in the middle of the screen.
xdotool windowmove --sync "$keeper_window" 0 0

for round in $(seq "$rounds"); do
  # A second copy on the held folder: its box alone, then the end.
  start keeper
  second=$started
  boxed "$keeper_window"
  if ((round % 2)); then
    display_until "$display_patience" xdotool windowactivate --sync "$box" 2>/dev/null || fail "the box does not take the keyboard"
    xdotool key Return
  else
    read -r _ height < <(display_size "$box")
    display_click "$box" 190 $((height - 37))
  fi
  display_gone "$box" || fail "the second copy's box stays open"
  ended "$second" "the second copy"

  # A box over the game at its first move, then back to the title and out.
  rm -rf "$work/moved"
  mkdir -p "$work/moved"
  echo "not a folder" >"$work/moved/txt"
  XDG_DATA_HOME=$work/moved/data start moved
  moved=$started
  titled "$keeper_window"
  window=$title_window
  display_click "$window" 60 220
  display_expect_caption "$window" PVP || fail "no two-player screen"
  display_click "$window" $(cell 7 7)
  boxed "$keeper_window" "$window"
  display_click "$box" 190 $(($(display_size "$box" | cut -d' ' -f2) - 37))
  display_gone "$box" || fail "the box at the first move stays open"
  display_await_lines "$work/moved/data/wuziqi/txt/pvp/1.txt" 1 || fail "no record after the box"
  display_click "$window" 470 480
  display_expect_caption "$window" 五子棋 || fail "not back at the title"
  display_await_shows "$window" 187 40 "$title" || fail "the title is not drawn again"
  leave "$window"
  ended "$moved" "the game left after its box"

  # A game that starts and leaves at once.
  rm -rf "$work/quick"
  start quick
  quick=$started
  titled "$keeper_window"
  leave "$title_window"
  ended "$quick" "the game left at once"
done
leave "$keeper_window"
ended "$keeper" "the first copy"
echo "boxes: $rounds rounds passed"
