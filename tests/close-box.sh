#!/usr/bin/env bash
# The game's window closed, as a window manager closes it, while one of the game's message boxes
# shows: the game ends with status 0 and its records are as the moves before the close left them.
# Each box in turn: the records kept in the player's own folder (the game's txt is a file), a
# full disk (a small disk of the test's own, filled), a game that cannot be opened (pasted on the
# two-player screen; on the command line, before the window, where the box's close lets the
# game go on to its title) and a second copy (五子棋已在运行, beside the first copy's window).
# Each is closed twice: once while the box shows, and once with 确定 clicked on the box right
# after the close, as a person does when the window does not close at once. A screenshot shows
# the first stone on the board while the box says it is not recorded (CLOSE_BOX_SHOT keeps it).
# Last, a machine with no font file at all, where the box is drawn with the font built into the game.
# Usage: close-box.sh path/to/gomoku
# GOMOKU_RUNNER names a program that starts the game (wine, for the Windows build).
set -euo pipefail
# The full disk is a tmpfs mounted in a mount namespace of the test's own, so that nothing of it
# is seen outside; a machine that gives none skips that box alone.
if [[ -z ${CLOSE_BOX_NAMESPACE:-} ]]; then
  if unshare -m --propagation private true 2>/dev/null; then
    CLOSE_BOX_NAMESPACE=1 exec unshare -m --propagation private bash "$0" "$@"
  fi
  CLOSE_BOX_NAMESPACE=none
fi
game=$(realpath "$1")
runner=${GOMOKU_RUNNER:-}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
source "$source_dir/tests/lib/check.sh"
source "$source_dir/tests/lib/display.sh"
# A Wine server started outside this namespace would write the game's files where the test's
# disk is not mounted: this test's own, here.
[[ $runner != wine ]] || wineserver -k 2>/dev/null || true
# The test's own programs still running, and only those (not the display's): the number of one
# already waited for may belong to another process by now.
ours=() own=
trap 'for p in "${ours[@]}"; do kill -0 "$p" 2>/dev/null && kill -9 "$p" 2>/dev/null; done
      [[ $runner != wine ]] || wineserver -k 2>/dev/null || true
      umount "$work/full" 2>/dev/null || true; display_stop
      [[ -z $own ]] || rm -rf "$own"; [[ ! -e $work/own ]] || mv "$work/own" "$own"; rm -rf "$work"' EXIT
fail_where() { echo "$case"; }
fail_shows() { cat "$work"/*.err >&2 2>/dev/null; }
case=start
display_start

title=$(display_picture "$source_dir/image/3.jpg" 187 40)
cell() { echo $((62 + 25 * $1 + 12)) $((62 + 25 * $2 + 12)); }
# The player's own folder for the records, where the game's own folder cannot hold them.
if [[ $runner == wine ]]; then
  own=$(winepath -u "$(wine cmd /c echo %APPDATA% | tr -d '\r')")/gomoku/txt
else
  export XDG_DATA_HOME=$work/data
  own=$XDG_DATA_HOME/wuziqi/txt
fi
# The records a Wine prefix's user has there already go back when the test ends.
[[ ! -e $own ]] || mv "$own" "$work/own"

# Starts the game in folder $1 with standard error to $1.err and any arguments after it; its
# pid in started.
start() {
  local folder=$1
  shift
  (cd "$folder" && exec $runner "$game" "$@" 2>"$work/$(basename "$folder").err") &
  started=$!
  ours+=("$started")
}
# A fresh working folder $1 under the test's: the game's pictures beside the game.
folder() {
  rm -rf "${work:?}/$1"
  mkdir -p "$work/$1"
  cp -r "$source_dir/image" "$work/$1/"
  echo "$work/$1"
}
# The title window of the game, other than the windows given, drawn: its id in window.
titled() {
  window=$(display_window '^五子棋$' "$@") || fail "no title window"
  display_await_shows "$window" 187 40 "$title" || fail "the title is not drawn"
}
# The box, a window named 五子棋 other than the windows given, drawn by the game: its id in box.
boxed() {
  box=$(display_window '^五子棋$' "$@") || fail "no box"
  display_await_shows "$box" 5 5 "$(convert xc:'#2B1A0C' -format '%[fx:int(255*luminance)]' info:)" ||
    fail "the box is not drawn"
}
# 确定 lies in the middle of the box's last 54 pixels.
ok() {
  local height
  read -r _ height < <(display_size "$1") || return 0
  [[ -n $height ]] || return 0
  display_click "$1" 190 $((height - 37)) 2>/dev/null || true
}
# A window the window manager shows other than window $1, in client: SDL's own box on X names
# itself in UTF-8 alone, which only the window manager's list reads back in every locale.
other_client() {
  local id
  for id in $(wmctrl -l 2>/dev/null | awk '{ print $1 }'); do
    ((id != $1)) && { client=$((id)); return 0; }
  done
  return 1
}
# The window closed as the window manager closes it: the window is asked to close.
closed() { wmctrl -ic "$1"; }
# How the close comes: "close" while the box shows, "close-ok" with 确定 clicked right after.
close_over_box() {
  closed "$window"
  [[ $1 == close ]] || ok "$box"
}
# Inside the first stone on a cell, off its grid lines: dark on black.
black_at() {
  display_shot "$window" "$work/shot.png" || return 1
  (($(display_lum "$work/shot.png" $((62 + 25 * $1 + 16)) $((62 + 25 * $1 + 20))) < 90))
}
# The two-player screen with black's first stone on h8 and the box it brings: window and box.
first_stone() {
  titled
  # Out of the way of the box, which opens in the middle of the screen.
  xdotool windowmove --sync "$window" 0 0
  display_click "$window" 60 220
  display_expect_caption "$window" PVP || fail "no two-player screen"
  display_click "$window" $(cell 7 7)
  boxed "$window"
  display_until "$display_patience" black_at 7 || fail "the first stone is not on the board while the box shows"
  cp "$work/shot.png" "${CLOSE_BOX_SHOT:-/dev/null}"
}
reads() { [[ $(display_text "$1") == "$2" ]]; }

# The game in the folder, its first stone, its window closed over the box as $how says: the
# game ends and the box goes.
stone_then_close() {
  start "$1"
  local pid=$started
  first_stone
  close_over_box "$how"
  display_finished "$pid" "the game" || fail "after its window was closed over the box"
  display_gone "$box" || fail "the box stays"
}
for how in close close-ok; do
  case="the records in the player's folder, $how"
  here=$(folder moved)
  echo "not a folder" >"$here/txt"
  rm -rf "$own"
  stone_then_close "$here"
  reads "$own/pvp/1.txt" "1 7 7 0" || fail "the record reads $(display_text "$own/pvp/1.txt")"
  [[ $(cat "$here/txt") == "not a folder" ]] || fail "the file named txt was touched"
  step "$case: status 0, the first move recorded"

  case="a full disk, $how"
  if [[ $CLOSE_BOX_NAMESPACE == none ]]; then
    step "$case: skipped, no mount namespace here"
  else
    mkdir -p "$work/full"
    mountpoint -q "$work/full" || mount -t tmpfs -o size=1m tmpfs "$work/full" || fail "no disk of our own"
    here=$work/full
    rm -rf "${here:?}"/*
    cp -r "$source_dir/image" "$here/"
    mkdir -p "$here/txt/pvp"
    printf '1 1 1 0\n2 2 2 0\n' >"$here/txt/pvp/1.txt"
    head -c 2M /dev/zero >"$here/filler" 2>/dev/null || true
    stone_then_close "$here"
    reads "$here/txt/pvp/1.txt" $'1 1 1 0\n2 2 2 0' || fail "the kept game reads $(display_text "$here/txt/pvp/1.txt")"
    [[ ! -e $here/txt/pvp/2.txt ]] || fail "the records moved"
    grep -qi "no space left" "$work/full.err" || fail "the game said no full disk: $(cat "$work/full.err")"
    step "$case: status 0, the kept game as it was"
  fi

  case="a game that cannot be opened, pasted, $how"
  here=$(folder pasted)
  start "$here"
  pid=$started
  titled
  display_click "$window" 60 220
  display_expect_caption "$window" PVP || fail "no two-player screen"
  display_click "$window" $(cell 3 3)
  display_await_lines "$here/txt/pvp/1.txt" 1 || fail "no record of the move before the paste"
  # xclip kept as a job of the test's, which ends it, while it holds the clipboard.
  xclip -quiet -selection clipboard < <(printf 'h8h8') >/dev/null 2>&1 &
  ours+=("$!")
  disown "$!"  # ended by the test, quietly
  display_until "$display_patience" eval '[[ $(xclip -o -selection clipboard 2>/dev/null) == h8h8 ]]' ||
    fail "no clipboard"
  display_until "$display_patience" xdotool windowactivate --sync "$window" 2>/dev/null || fail "the window does not take the keyboard"
  xdotool key ctrl+v
  boxed "$window"
  close_over_box "$how"
  display_finished "$pid" "the game" || fail "after its window was closed over the box"
  display_gone "$box" || fail "the box stays"
  reads "$here/txt/pvp/1.txt" "1 3 3 0" || fail "the record reads $(display_text "$here/txt/pvp/1.txt")"
  step "$case: status 0, the record as it was"

  case="a game that cannot be opened, on the command line, $how"
  here=$(folder named)
  echo "no game" >"$here/bad.txt"
  # Under the sanitizers, a box closed by the window manager before the game's window leaves
  # 240 bytes in a system module unloaded at the display's close, with no frame of the game's,
  # which LeakSanitizer can neither name nor be told to pass: this one start is not leak-checked.
  ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 start "$here" bad.txt
  pid=$started
  # Before the game's window: the box is the game's only one, and its close answers it.
  boxed
  if [[ $how == close ]]; then closed "$box"; else ok "$box"; fi
  display_gone "$box" || fail "the box stays"
  titled
  closed "$window"
  display_finished "$pid" "the game" || fail "after its window was closed"
  step "$case: the box closed, the title, status 0 once it is closed"

  case="a second copy, $how"
  here=$(folder kept)
  start "$here"
  first=$started
  titled
  first_window=$window
  display_click "$window" 60 220
  display_expect_caption "$window" PVP || fail "no two-player screen"
  display_click "$window" $(cell 4 4)
  display_await_lines "$here/txt/pvp/1.txt" 1 || fail "no record of the first copy's move"
  start "$here"
  second=$started
  boxed "$first_window"
  # The first copy's window closed while the second copy's box shows, then the box itself.
  closed "$first_window"
  display_finished "$first" "the first copy" || fail "after its window was closed over the box"
  if [[ $how == close ]]; then closed "$box"; else ok "$box"; fi
  display_finished "$second" "the second copy" || fail "after its box"
  reads "$here/txt/pvp/1.txt" "1 4 4 0" || fail "the record reads $(display_text "$here/txt/pvp/1.txt")"
  step "$case: both copies status 0, the first copy's record whole"
done
# With no font file on the machine, in the folder or beside the game, the game's box is still
# its own, drawn with the font built into the program, and the close over it ends the game with
# status 0, the first move recorded.
case="no font file anywhere"
here=$(folder plain)
rm "$here"/image/*.otf 2>/dev/null || true
mkdir "$here/bin"
cp "$game" "$here/bin/"
# No font file: none in the folder, none beside the copy of the game, none on the machine.
printf '<?xml version="1.0"?>\n<fontconfig></fontconfig>\n' >"$here/fonts.conf"
echo "not a folder" >"$here/txt"
rm -rf "$own"
game=$here/bin/$(basename "$game") FONTCONFIG_FILE=$here/fonts.conf start "$here"
pid=$started
titled
xdotool windowmove --sync "$window" 0 0
display_click "$window" 60 220
display_expect_caption "$window" PVP || fail "no two-player screen"
display_click "$window" $(cell 7 7)
display_until "$display_patience" other_client "$window" || fail "no box"
box=$client
closed "$window"
if display_exists "$box"; then
  xdotool windowactivate --sync "$box" 2>/dev/null && xdotool key Return || true
fi
display_finished "$pid" "the game" || fail "after its window was closed over the box"
display_gone "$box" || fail "the box stays"
reads "$own/pvp/1.txt" "1 7 7 0" || fail "the record reads $(display_text "$own/pvp/1.txt")"
! grep -q "no font with Chinese characters" "$work/plain.err" || fail "the game fell back on the system's box: $(cat "$work/plain.err")"
step "$case: the game's own box, status 0, the first move recorded"
echo "close-box: passed"
