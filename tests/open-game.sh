#!/usr/bin/env bash
# Games handed to the game in a real window: one named on the command line opens as a numbered
# replay on the two-player screen and writes no record; a link pasted with Ctrl+V, as the page's
# share button gives it, opens in its place, and so does a file dropped on the window; Ctrl+C
# copies the game on show.
# Usage: open-game.sh path/to/gomoku [page address the build names, or empty]
# GOMOKU_RUNNER names a program that starts the game (wine, for the Windows build).
set -euo pipefail
game=$(realpath "$1")
address=${2:-}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$source_dir/tests/lib/check.sh"
source "$source_dir/tests/lib/display.sh"
display_test

fail_shows() { cat "$work/stderr" >&2 2>/dev/null; }
# Below the number written on a stone and off the grid lines, inside the stone: dark on black,
# light on white.
stone_at() { echo $((62 + 25 * $1 + 16)) $((62 + 25 * $2 + 20)); }
# Whether the window shows the stones listed as "x y b|w ...", each below its number.
shows() {
  local shot=$work/shot.png x y c l
  display_shot "$window" "$shot" || return 1
  while read -r x y c; do
    l=$(display_lum "$shot" $(stone_at "$x" "$y"))
    if [[ $c == b ]]; then ((l < 90)) || return 1; else ((l > 170)) || return 1; fi
  done
}
clipboard() { xclip -o -selection clipboard 2>/dev/null | tr -d '\r'; }
copied() { if [[ -n $address ]]; then printf '%s#%s\n%s' "$address" "$1" "$1"; else printf '%s' "$1"; fi; }

step "a move string on the command line"
first=d8d7e8e7f8f7g8g7h8  # black's five along row 8, white below it
(cd "$work" && exec ${GOMOKU_RUNNER:-} "$game" "$first" 2>"$work/stderr") & game_pid=$!
window=$(display_window "^PVP$") || fail "no two-player window (the game $(display_state "$game_pid"))"
first_stones="3 7 b
3 8 w
4 7 b
4 8 w
5 7 b
5 8 w
6 7 b
6 8 w
7 7 b"
display_until 30 shows <<<"$first_stones" || fail "the game named is not on the board"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"

step "Ctrl+C copies it"
xdotool key ctrl+c
want=$(copied "$first")
display_until 30 eval '[[ $(clipboard) == "$want" ]]' || fail "the clipboard holds '$(clipboard)', not '$want'"

step "a link pasted opens its game in place"
second=h8h9i8i9j8j9k8k9l8
printf 'https://example.org/wuziqi/#%s\n%s' "$second" "$second" | xclip -selection clipboard 2>/dev/null
xdotool key ctrl+v
display_until 30 shows <<<"7 7 b
7 6 w
8 7 b
8 6 w
11 7 b" || fail "the pasted game is not on the board"
# The first game's stones are gone: the pasted game replaced it.
! shows <<<"3 7 b" || fail "the first game's stone is still on d8"
# The folder is the game's from its start (its lock): no record in it.
[[ -z $(find "$work/txt" -name '*.txt' 2>/dev/null) ]] || fail "an opened game wrote records: $(find "$work/txt")"

step "a bad paste is refused and leaves the game on show"
printf 'h8h8' | xclip -selection clipboard 2>/dev/null
xdotool key ctrl+v
box=$(display_window '^五子棋$' "$window") || fail "no message box"
xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus --sync "$box"
xdotool key Return
display_gone "$box" || fail "the message box stays"
shows <<<"11 7 b" || fail "the game on show changed after a refused paste"

step "a file dragged from a file manager and dropped on the window"
# Named in Chinese, with a space: the address the drag hands over escapes both.
dropped="$work/对局 三.sgf"
printf '(;FF[4]GM[4]SZ[15];B[hh];W[ii];B[jj])' >"$dropped"
/usr/bin/python3 "$source_dir/tests/xdnd-drop.py" "$window" "$dropped" || fail "the window did not take the drop"
display_until 30 shows <<<"7 7 b
8 8 w
9 9 b" || fail "the dropped game is not on the board"
! shows <<<"8 7 b" || fail "the pasted game's stone is still on i8"

step "closing the window"
wmctrl -ic "$window"
display_finished "$game_pid" "the game" || fail "after its window was closed"
echo "open-game: passed"
