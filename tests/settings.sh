#!/usr/bin/env bash
# The player's settings in a real window: a file of garbage and a folder in the file's place each
# give the defaults and exactly one box, before the title, and the game plays on after it; a
# read-only folder still gives the settings kept there, with no box; a level kept in the file is
# the level of the next run (the machine thinks at 大师), unless the command line names another,
# which is not kept. The settings folder is $XDG_CONFIG_HOME/wuziqi on Linux, %APPDATA%\gomoku
# under Wine.
# Usage: settings.sh path/to/gomoku   (GOMOKU_RUNNER names a program that starts it: wine)
set -euo pipefail
game=$(realpath "$1")
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
source "$source_dir/tests/lib/check.sh"
source "$source_dir/tests/lib/display.sh"
# The copies still running, and only those: the number of one already waited for may belong to
# another process by now.
cleanup() {
  local p
  for p in $(jobs -p); do { kill -9 "$p"; wait "$p"; } 2>/dev/null || true; done
  [[ -z ${folder:-} ]] || { chmod u+w "$folder"; rm -rf "$folder/settings.txt"; } 2>/dev/null || true
  display_stop
  rm -rf "$work"
}
trap cleanup EXIT
fail_shows() { cat "$work/stderr" 2>/dev/null; }
cp -r "$source_dir/image" "$work/"

display_start
if [[ -n ${GOMOKU_RUNNER:-} ]]; then
  folder=$(winepath -u "$(wine cmd /c echo %APPDATA% | tr -d '\r')")/gomoku
else
  folder=$XDG_CONFIG_HOME/wuziqi  # the display's own
fi
file=$folder/settings.txt

# Root may write any folder: the game runs without root's powers, as a player does, where the
# system lets a program give them up.
powerless=()
if [[ $(id -u) -eq 0 && -z ${GOMOKU_RUNNER:-} ]] && setpriv --bounding-set=-all --inh-caps=-all true 2>/dev/null; then
  powerless=(setpriv --bounding-set=-all --inh-caps=-all)
fi

# Starts the game in $work with the arguments given; its process in game_pid.
start() {
  (cd "$work" && exec ${powerless[@]+"${powerless[@]}"} ${GOMOKU_RUNNER:-} "$game" "$@" 2>"$work/stderr") &
  game_pid=$!
}
# The game's own box: its paper the game's dark brown, light ink on the first line of its words.
box_ref=$(convert xc:'#2B1A0C' -format '%[fx:int(255*luminance)]' info:)
ink() { convert "$1" -crop "$2" -colorspace Gray -threshold 60% -format '%[fx:int(mean*w*h)]' info:; }
is_box() {
  display_shot "$1" "$work/box.png" && [[ $(convert "$work/box.png" -format '%[hex:p{5,5}]' info:) == 2B1A0C* ]] &&
    (($(ink "$work/box.png" 340x18+20+20) > 40))
}
title_ref=$(display_picture "$source_dir/image/3.jpg" 187 40)
is_title() { display_shows "$1" 187 40 "$title_ref"; }
title_or_box() { is_title "$1" || is_box "$1"; }
# The first window named 五子棋 other than those given, once drawn: the title or a box.
drawn_window() {
  local id
  id=$(display_window '^五子棋$' "$@") || return 1
  display_until "$display_patience" title_or_box "$id" || return 1
  echo "$id"
}
cell() { echo $((62 + 25 * $1 + 12)) $((62 + 25 * $2 + 12)); }
# A black (dark) or white (light) stone on the cell (x, y) of the window.
stone_at() {
  local l
  display_shot "$1" "$work/shot.png" && l=$(display_lum "$work/shot.png" $(cell "$2" "$3")) || return 1
  if [[ $4 == dark ]]; then ((l < 90)); else ((l > 170)); fi
}
# The window as it is: the title opens the two-player screen, one stone is played and recorded.
plays_on() {
  display_click "$1" 60 220
  display_expect_caption "$1" PVP || fail "no two-player screen"
  display_click "$1" $(cell 7 7)
  display_await_lines "$work/txt/pvp/1.txt" 1 || fail "the stone is not recorded"
  [[ $(display_text "$work/txt/pvp/1.txt") == "1 7 7 0" ]] || fail "the record: $(display_text "$work/txt/pvp/1.txt")"
}
close_game() {
  wmctrl -ic "$1"
  display_finished "$game_pid" "the game" || fail "after its window was closed"
}
said_lines() { grep -c '^gomoku: the settings' "$work/stderr" || true; }

# Each case from no settings file and no records: what a case leaves is not the next one's.
# (Under Wine the folder is %APPDATA%'s, which other cases share: only the file goes.)
fresh() {
  chmod u+w "$folder" 2>/dev/null || true
  rm -rf "$file" "$work/txt"
  mkdir -p "$folder"
}

# A box before the title, then the title and no second box, the game playing on.
one_box() {
  local box window
  # Under the sanitizers a box shown before the game's window leaves 240 bytes in a system module
  # unloaded at the display's close, which LeakSanitizer can neither name nor be told to pass (as
  # in close-box.sh): these starts are not leak-checked.
  ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 start
  box=$(drawn_window) || fail "no window"
  is_box "$box" || fail "the first window is the title: no box"
  read -r _ height < <(display_size "$box")
  display_click "$box" 190 $((height - 37))
  display_gone "$box" || fail "the box stays open after 确定"
  window=$(drawn_window "$box") || fail "no title after the box"
  is_title "$window" || fail "a second box"
  plays_on "$window"
  ! display_find '^五子棋$' "$window" || fail "another box while playing"
  close_game "$window"
  (($(said_lines) == 1)) || fail "standard error said it $(said_lines) times: $(cat "$work/stderr")"
}

step "a settings file of garbage: the defaults, one box, the game plays on"
fresh
head -c 3000 /dev/urandom >"$file"
cp "$file" "$work/garbage"
one_box
cmp -s "$file" "$work/garbage" || fail "the file was changed"
grep -q 'are not a settings file' "$work/stderr" || fail "standard error said: $(cat "$work/stderr")"

step "a folder in the file's place: the defaults, one box, the game plays on"
fresh
mkdir "$file"
echo kept >"$file/mine.txt"
one_box
[[ -d $file && $(cat "$file/mine.txt") == kept ]] || fail "the folder was changed"
grep -q 'cannot be read (Is a directory)' "$work/stderr" || fail "standard error said: $(cat "$work/stderr")"

# The machine thinking at 大师 (--think-ms holds it there, as tests/levels.sh does): after the
# person's stone the board shows it and the machine's opening, and nothing more comes; the game
# closed meanwhile leaves the record of the two stones. At 入门 the machine would answer in the
# frame after the person's.
thinks() {
  local window
  window=$(drawn_window) || fail "no window"
  is_title "$window" || fail "a box: $(cat "$work/stderr")"
  display_click "$window" 60 275
  display_expect_caption "$window" PVE || fail "no screen against the machine"
  display_until "$display_patience" stone_at "$window" 7 7 dark || fail "the machine did not open"
  display_click "$window" $(cell 3 3)
  display_await_lines "$work/txt/pve/1.txt" 2 || fail "the person's stone is not recorded"
  display_until "$display_patience" stone_at "$window" 3 3 light || fail "the person's stone is not shown"
  close_game "$window"
  [[ $(display_text "$work/txt/pve/1.txt") == $'1 7 7 0\n2 3 3 0' ]] ||
    fail "the machine answered: $(display_text "$work/txt/pve/1.txt" | tr '\n' '|')"
}
# The machine answering at once, at 入门.
answers() {
  local window
  window=$(drawn_window) || fail "no window"
  is_title "$window" || fail "a box: $(cat "$work/stderr")"
  display_click "$window" 60 275
  display_expect_caption "$window" PVE || fail "no screen against the machine"
  display_until "$display_patience" stone_at "$window" 7 7 dark || fail "the machine did not open"
  display_click "$window" $(cell 3 3)
  display_await_lines "$work/txt/pve/1.txt" 3 || fail "the machine did not answer: $(display_text "$work/txt/pve/1.txt")"
  close_game "$window"
}

kept='# wuziqi settings: name=value, one a line; 0 off, 1 on; levels 0 to 4
lastMove=0
coordinates=0
moveNumbers=0
speech=0
level=4
blackLevel=0
whiteLevel=0'

step "no settings kept: the machine answers at once, at 入门"
fresh
start --think-ms 600000
answers
[[ ! -e $file ]] || fail "a settings file was written: $(cat "$file")"

step "a level kept by a run is the level of the next: the machine thinks at 大师"
fresh
printf '%s\n' "$kept" >"$file"
start --think-ms 600000
thinks
(($(said_lines) == 0)) || fail "standard error said: $(cat "$work/stderr")"

step "the command line's level for that run alone: 入门 over the kept 大师, and the file as it was"
fresh
printf '%s\n' "$kept" >"$file"
start --level 入门 --think-ms 600000
answers
[[ $(tr -d '\r' <"$file") == "$kept" ]] || fail "the file is now: $(cat "$file")"

step "a read-only folder: its settings hold (大师), and no box"
fresh
printf '%s\n' "$kept" >"$file"
chmod a-w "$folder"
start --think-ms 600000
thinks
(($(said_lines) == 0)) || fail "standard error said: $(cat "$work/stderr")"
[[ $(tr -d '\r' <"$file") == "$kept" ]] || fail "the file is now: $(cat "$file")"
step "a read-only folder: a change cannot be kept, said in one box however many changes, the file as it was"
if [[ ${#powerless[@]} -gt 0 || $(id -u) -ne 0 ]]; then
  fresh
  printf '%s\n' "$kept" >"$file"
  chmod a-w "$folder"
  start
  window=$(drawn_window) || fail "no window"
  is_title "$window" || fail "a box: $(cat "$work/stderr")"
  display_click "$window" 60 220
  display_expect_caption "$window" PVP || fail "no screen for two people"
  # 坐标 on: its letters over the columns, in the black strip between the title and the board.
  letters() {
    display_shot "$window" "$work/shot.png" &&
      (($(convert "$work/shot.png" -crop 370x9+62+49 -colorspace Gray -format '%[fx:int(1000*mean)]' info:) > $1))
  }
  no_letters() { ! letters 5; }
  no_letters || fail "letters over the board before 坐标"
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
  xdotool key ctrl+g
  box=$(display_window '^五子棋$' "$window") || fail "no box when the change could not be kept"
  display_until "$display_patience" is_box "$box" || fail "the second window is no box"
  read -r _ height < <(display_size "$box")
  display_click "$box" 190 $((height - 37))
  display_gone "$box" || fail "the box stays open after 确定"
  display_until "$display_patience" letters 5 || fail "no coordinates after the box"
  # Two changes more: each is drawn, and a box would hold the game before its drawing.
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
  xdotool key ctrl+g
  display_until "$display_patience" no_letters || fail "the coordinates stay after 坐标 off"
  xdotool key ctrl+g
  display_until "$display_patience" letters 5 || fail "no coordinates after 坐标 on again"
  ! display_find '^五子棋$' "$window" || fail "a second box"
  close_game "$window"
  [[ $(tr -d '\r' <"$file") == "$kept" ]] || fail "the file is now: $(cat "$file")"
  (($(grep -c '^gomoku: cannot keep the settings' "$work/stderr" || true) <= 1)) ||
    fail "standard error said it more than once: $(cat "$work/stderr")"
else
  echo "   skipped: root writes a read-only folder, and the game cannot give up root's powers here"
fi

echo "settings in a real window: passed"
