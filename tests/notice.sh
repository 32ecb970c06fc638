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
work=$(mktemp -d)
source "$source_dir/scripts/display.sh"
# A build with the leak checker: ignore what system libraries keep until the end.
export LSAN_OPTIONS="suppressions=$source_dir/tests/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
pids=()
trap 'for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done; display_stop; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; cat "$work/first.err" "$work/second.err" >&2 2>/dev/null; exit 1; }
display_start
cp -r "$source_dir/image" "$work/"
echo "not a folder" >"$work/txt"
export XDG_DATA_HOME=$work/data
record=$XDG_DATA_HOME/wuziqi/txt/pvp/1.txt

# The box: a window of the game's that is not the game's own window, captioned 五子棋.
box() {
  local id
  for _ in $(seq 300); do
    for id in $(xdotool search --classname gomoku 2>/dev/null); do
      [[ $id != "$1" && $(xprop -id "$id" _NET_WM_NAME 2>/dev/null) == *'"五子棋"'* ]] && { echo "$id"; return 0; }
    done
    sleep 0.1
  done
  return 1
}
# The box drawn by the game: its paper the page's dark brown, its words in light ink. A box is
# named before its first picture, and a slow build may take a moment to draw it.
drawn_by_the_game() {
  for _ in $(seq 100); do
    import -window "$1" "$work/box.png" 2>/dev/null &&
      [[ $(convert "$work/box.png" -format '%[hex:p{5,5}]' info:) == 2B1A0C* ]] &&
      (( $(convert "$work/box.png" -crop 340x20+20+20 -colorspace Gray -threshold 60% -format '%[fx:int(mean*w*h)]' info:) > 40 )) &&
      return 0
    sleep 0.1
  done
  return 1
}

(cd "$work" && exec "$game" 2>"$work/first.err") & pids+=($!)
window=$(display_window '^五子棋$') || fail "no title window"
xdotool windowsize --sync "$window" 750 750 2>/dev/null || xdotool windowsize "$window" 750 750
sleep 0.3
display_click "$window" 60 220 2
display_click "$window" $((62 + 25 * 7 + 12)) $((62 + 25 * 7 + 12)) 2
notice=$(box "$window") || fail "no box at the first record"
drawn_by_the_game "$notice" || fail "the box at the first record is not the game's own"
# 确定 lies in the middle of the box's last 54 pixels.
read -r height < <(xwininfo -id "$notice" | awk '/Height:/ { print $2 }')
display_click "$notice" 190 $((height - 37))
for _ in $(seq 100); do [[ -s $record ]] && break; sleep 0.1; done
[[ $(cat "$record" 2>/dev/null) == "1 7 7 0" ]] || fail "the first record after 确定: $(cat "$record" 2>/dev/null)"
display_click "$window" $((62 + 25 * 8 + 12)) $((62 + 25 * 7 + 12)) 2
for _ in $(seq 100); do [[ $(wc -l <"$record") -ge 2 ]] && break; sleep 0.1; done
[[ $(cat "$record") == $'1 7 7 0\n2 8 7 0' ]] || fail "the game after the box: $(cat "$record")"
echo "-- the box at the first record: drawn by the game, closed by 确定, the game plays on"

status=0
(cd "$work" && exec "$game" 2>"$work/second.err") & second=$!
pids+=("$second")
notice=$(box "$window") || fail "no box from the second copy"
drawn_by_the_game "$notice" || fail "the second copy's box is not the game's own"
xdotool windowactivate --sync "$notice" 2>/dev/null || true
xdotool key Return
for _ in $(seq 100); do kill -0 "$second" 2>/dev/null || break; sleep 0.1; done
kill -0 "$second" 2>/dev/null && fail "the second copy is still running after Enter"
wait "$second" || status=$?
[[ $status -eq 0 ]] || fail "the second copy ended with status $status"
echo "-- the second copy: 五子棋已在运行, closed by Enter, status 0"
echo "notice: passed"
