#!/usr/bin/env bash
# 悔棋 in a real window: Ctrl+Z takes back one stone in 人人对战 and two in 人机对战; the mode's
# record files are then byte for byte those of the game before the stones were played, and the
# board shows that game's pixels; the game's first stone taken back leaves the kept games as they
# were before it began.
# Usage: takeback.sh path/to/gomoku   (GOMOKU_RUNNER names a program that starts it: wine)
set -euo pipefail
game=$(realpath "$1")
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
source "$source_dir/tests/lib/check.sh"
source "$source_dir/tests/lib/display.sh"
game_pid=
# TAKEBACK_SHOTS: a folder to keep the screenshots in, to look at.
trap 'kill $game_pid 2>/dev/null || true; display_stop; [[ -z ${TAKEBACK_SHOTS:-} ]] || cp "$work"/*.png "$TAKEBACK_SHOTS"; rm -rf "$work"' EXIT
cp -r "$source_dir/image" "$work/"

display_start

fail_shows() {
  cat "$work/stderr" >&2 2>/dev/null
  for m in pvp pve; do ls -la "$work/txt/$m" 2>/dev/null; done
}

# Three games kept in each mode before this run, as an earlier run left them.
for m in pvp pve; do
  mkdir -p "$work/txt/$m"
  for n in 1 2 3; do printf '1 %d %d 0\n2 %d 0 0\n' $n $n $n >"$work/txt/$m/$n.txt"; done
done

(cd "$work" && exec ${GOMOKU_RUNNER:-} "$game" 2>"$work/stderr") & game_pid=$!
window=$(display_window "^五子棋$") || fail "no title window (the game $(display_state "$game_pid"))"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"

click() { display_click "$window" "$1" "$2"; }
cell() { echo $((62 + 25 * $1 + 12)) $((62 + 25 * $2 + 12)); }
ctrl_z() { xdotool key ctrl+z; }  # to the window with the focus, as a person's keyboard
lines() { display_lines "$work/txt/$1/1.txt"; }
await_lines() { display_await_lines "$work/txt/$1/1.txt" "$2" || fail "$1/1.txt has $(lines "$1") lines, not $2"; }
shot() { display_shot "$window" "$1" || fail "no screenshot"; }
# The mode's folder as it stands, every file with its bytes (the hidden one put aside too).
keep() { rm -rf "$work/$2"; cp -a "$work/txt/$1" "$work/$2"; }
same_folder() { diff -r "$work/txt/$1" "$work/$2" >/dev/null 2>&1; }
await_folder() {
  display_until "$display_patience" same_folder "$1" "$2" ||
    fail "txt/$1 is not as $2: $(diff -r "$work/txt/$1" "$work/$2" 2>&1 | head -c 600)"
}
# The board and the two boxes below it, pixel for pixel as in the picture.
board_is() {
  shot "$work/now.png"
  [[ $(compare -metric AE -extract 437x437+0+62 "$work/now.png" "$1" null: 2>&1 || true) == 0* ]]
}
await_board() {
  display_until "$display_patience" board_is "$1" ||
    fail "the board is not that of $2: $(compare -metric AE -extract 437x437+0+62 "$work/now.png" "$1" null: 2>&1) pixels differ"
  cp "$work/now.png" "$work/$2.shown.png"
}
dark() { (($(display_lum "$work/now.png" $(cell "$1" "$2")) < 90)); }
light() { (($(display_lum "$work/now.png" $(cell "$1" "$2")) > 170)); }
# The cell's tile is the empty cell's, as on (14, 14), which no game here reaches.
tile() { convert "$work/now.png" -crop 25x25+$((62 + 25 * $1))+$((62 + 25 * $2)) +repage "$work/tile$3.png"; }
wood() {
  tile "$1" "$2" a && tile 14 14 b &&
    [[ $(compare -metric AE "$work/tilea.png" "$work/tileb.png" null: 2>&1 || true) == 0* ]]
}

step "人人对战: the kept games before the game"
click 60 220
display_expect_caption "$window" PVP || fail "no two-player screen"
keep pvp before-pvp

step "人人对战: three stones, then a fourth taken back by Ctrl+Z"
click $(cell 3 3)
click $(cell 4 4)
click $(cell 5 3)
await_lines pvp 3
keep pvp three-pvp
drawn() { shot "$work/three.png" && (($(display_lum "$work/three.png" $(cell 5 3)) < 90)); }
display_until "$display_patience" drawn || fail "no black stone on (5, 3)"
click $(cell 9 9)
await_lines pvp 4
fourth() { shot "$work/now.png" && light 9 9; }
display_until "$display_patience" fourth || fail "no white stone on (9, 9)"
ctrl_z
await_folder pvp three-pvp
await_board "$work/three.png" three-pvp
wood 9 9 || fail "the stone taken back is still drawn"
[[ $(lines pvp) == 3 ]] || fail "the record has $(lines pvp) lines"

step "人人对战: every stone taken back, one by one: the kept games as before the game"
ctrl_z
ctrl_z
ctrl_z
await_folder pvp before-pvp
emptied() { shot "$work/now.png" && wood 3 3 && wood 4 4 && wood 5 3; }
display_until "$display_patience" emptied || fail "a stone taken back is still drawn"
[[ ! -e $work/txt/pvp/.3.txt.old && ! -e $work/txt/pvp/.1.txt.new ]] || fail "a file of the game is left"

step "人机对战: the machine's opening, the kept games before the game"
click 470 480
display_expect_caption "$window" 五子棋 || fail "no title"
click 60 275
display_expect_caption "$window" PVE || fail "no screen against the machine"
opened() { shot "$work/now.png" && dark 7 7; }
display_until "$display_patience" opened || fail "the machine did not open on the centre"
keep pve before-pve
cp "$work/now.png" "$work/opening.png"

step "人机对战: the person's stone and the machine's answer, then two more taken back by one Ctrl+Z"
click $(cell 0 0)
await_lines pve 3
keep pve three-pve
answered() { shot "$work/three.png" && (($(display_lum "$work/three.png" $(cell 0 0)) > 170)); }
display_until "$display_patience" answered || fail "no white stone on (0, 0)"
read -r _ mx my _ < <(tail -n 1 "$work/txt/pve/1.txt")
click $(cell 14 0)
await_lines pve 5
read -r _ nx ny _ < <(tail -n 1 "$work/txt/pve/1.txt")
ctrl_z
await_folder pve three-pve
await_board "$work/three.png" three-pve
wood 14 0 || fail "the person's stone taken back is still drawn"
wood "$nx" "$ny" || fail "the machine's answer ($nx, $ny) taken back is still drawn"
dark "$mx" "$my" || fail "the machine's first answer is gone"

step "人机对战: back to the machine's opening: the kept games as before the game"
ctrl_z
await_folder pve before-pve
await_board "$work/opening.png" opening
ctrl_z  # nothing more: the machine's opening stays
shot "$work/now.png"
dark 7 7 || fail "the machine's opening was taken back"
same_folder pve before-pve || fail "a Ctrl+Z with nothing to take back changed the records"

step "the game played on after the take-back"
click $(cell 0 0)
await_lines pve 3
[[ $(display_text "$work/txt/pve/2.txt") == "$(printf '1 1 1 0\n2 1 0 0')" ]] || fail "pve/2.txt is $(display_text "$work/txt/pve/2.txt")"

step "closing the window"
wmctrl -ic "$window"
display_finished "$game_pid" "the game" || fail "after its window was closed"
echo "take-back in a real window: passed"
