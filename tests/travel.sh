#!/usr/bin/env bash
# A game played in the browser and sent by its 分享 button travels to both desktops: its link,
# as the page gave it, pasted with Ctrl+V on the Linux game's title, and named on the command
# line of the Windows game under Wine. Each shows it as a replay on the two-player screen, every
# stone of its colour on its cell with its number on it, as the page shows it, and writes no
# record.
# Usage: travel.sh LINK path/to/linux/gomoku path/to/windows/gomoku.exe
set -euo pipefail
link=$1
linux=$(realpath "$2")
windows=$(realpath "$3")
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
# The Wine server makes its socket's folder in TMPDIR: ours, so that it goes with the prefix.
export TMPDIR=$work WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
source "$source_dir/tests/lib/check.sh"
source "$source_dir/tests/lib/display.sh"
game_pid=
trap 'kill $game_pid 2>/dev/null || true; wineserver -k 2>/dev/null || true; display_stop; rm -rf "$work"' EXIT

fail_shows() { cat "$work/stderr" >&2 2>/dev/null; }

# The stones the link names, as "x y b|w" from the top-left: a cell is a column a-o and a row
# 1-15 from the bottom, black first.
stones=
rest=${link#*#}
n=0
while [[ $rest =~ ^([a-o])([0-9]+)(.*)$ ]]; do
  stones+="$(($(printf '%d' "'${BASH_REMATCH[1]}") - 97)) $((15 - 10#${BASH_REMATCH[2]})) $( ((n % 2)) && echo w || echo b)"$'\n'
  rest=${BASH_REMATCH[3]}
  n=$((n + 1))
done
[[ $link == *#* && -z $rest && $n -gt 0 ]] || fail "the link names no game: $link"

# Every stone of its colour below its number, and its number's ink across its middle: light on a
# black stone, dark on a white one; a stone with no number has almost none.
numbered() {
  local shot=$work/shot.png x y c l ink
  display_shot "$window" "$shot" || return 1
  while read -r x y c; do
    [[ -n $x ]] || continue
    l=$(display_lum "$shot" $((62 + 25 * x + 16)) $((62 + 25 * y + 20)))
    ink=$(convert "$shot" -crop "12x10+$((62 + 25 * x + 6))+$((62 + 25 * y + 7))" -colorspace gray -threshold 50% \
      -format '%[fx:int(100 * mean)]' info:)
    if [[ $c == b ]]; then ((l < 90 && ink >= 10)) || return 1; else ((l > 170 && ink <= 96)) || return 1; fi
  done <<<"$stones"
}

# The game on show until its window is closed, ended with status 0, its folder without a record.
closed() {
  wmctrl -ic "$window"
  display_finished "$game_pid" "the game" || fail "after its window was closed"
  game_pid=
  [[ -z $(find "$1/txt" -name '*.txt' 2>/dev/null) ]] || fail "an opened game wrote records: $(find "$1/txt")"
}

display_start
echo "travel: $n moves, $link"

step "pasted on the Linux game's title"
mkdir "$work/linux"
cp -r "$source_dir/image" "$work/linux/"
(cd "$work/linux" && exec "$linux" 2>"$work/stderr") & game_pid=$!
window=$(display_window "^五子棋$") || fail "no title window"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
# As the page's button copies it: the link, then the move string.
printf '%s\n%s' "$link" "${link#*#}" | xclip -selection clipboard 2>/dev/null  # it serves the paste till the display ends
xdotool key ctrl+v
display_expect_caption "$window" PVP || fail "the pasted link did not open the two-player screen"
display_until "$display_patience" numbered || fail "the Linux game does not show the game's numbered stones"
closed "$work/linux"

step "named on the Windows game's command line"
DISPLAY= wineboot --init >/dev/null 2>&1
wineserver -w
mkdir "$work/windows"
cp -r "$source_dir/image" "$work/windows/"
(cd "$work/windows" && exec wine "$windows" "$link" 2>"$work/stderr") & game_pid=$!
window=$(display_window "^PVP$") || fail "no two-player window"
display_until "$display_patience" numbered || fail "the Windows game does not show the game's numbered stones"
closed "$work/windows"
echo "travel: passed"
