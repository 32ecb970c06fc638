#!/usr/bin/env bash
# The game's fonts on a hostile machine, in a real X window. The machine has no Chinese font of
# its own (fontconfig sees none), and:
#  1. a damaged copy of the game's font lies in the working folder: the copy beside the program
#     draws every text;
#  2. the open files are few (ulimit -n 64) and the window is resized through a hundred sizes:
#     the open files and the memory stay bounded, the records are written, and the box that the
#     first record brings (the records' folder is a file) is the game's own, in Chinese;
#  3. every file of the font is damaged: the copy the program holds draws the screens and the
#     box, and a SIGTERM while the box shows ends the game, with status 0, its record written;
#  4. the same for a box before the game's window, which ends the game before any window opens.
# Usage: hostile-fonts.sh path/to/gomoku path/to/the-build's/image/gomoku-cjk.otf
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
source "$source_dir/tests/lib/check.sh"
source "$source_dir/tests/lib/display.sh"
trap 'for p in $(jobs -p); do kill -9 "$p" 2>/dev/null || true; done; display_stop; rm -rf "$work"' EXIT
fail_shows() { cat "$work"/*.err >&2 2>/dev/null; }
# The game beside its pictures and its own font, as installed; a working folder of its own.
mkdir -p "$work/bin/image" "$work/play/image"
cp "$1" "$work/bin/gomoku"
cp "$source_dir"/image/*.jpg "$work/bin/image/"
cp "$2" "$work/bin/image/gomoku-cjk.otf"
head -c 4096 "$2" >"$work/play/image/gomoku-cjk.otf"
echo '<fontconfig></fontconfig>' >"$work/nofonts.conf"
export FONTCONFIG_FILE=$work/nofonts.conf
game=$work/bin/gomoku
display_start

# The spread of a part of a screenshot: text on the screen's plain paper, or the paper alone.
spread() { convert "$1" -crop "$2" -colorspace Gray -format '%[fx:int(1000*standard_deviation)]' info:; }
drawn_box() {
  display_shot "$1" "$work/box.png" &&
    [[ $(convert "$work/box.png" -format '%[hex:p{5,5}]' info:) == 2B1A0C* ]] &&
    (($(spread "$work/box.png" 340x20+20+20) > 50))
}
files() { ls "/proc/$1/fd" | wc -l; }
memory() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }

# 1. The damaged copy gives way.
(cd "$work/play" && exec "$game" 2>"$work/one.err") & pid=$!
window=$(display_window '^五子棋$') || fail "no title window"
display_click "$window" 60 220
display_expect_caption "$window" PVP || fail "no two-player screen"
has_title() { display_shot "$window" "$work/shot.png" && (($(spread "$work/shot.png" 200x36+180+10) > 50)); }
display_until "$display_patience" has_title || fail "the two-player screen shows no text"
grep -q "cannot open .*play/image/gomoku-cjk.otf" "$work/one.err" || fail "the damaged font was not said"
kill "$pid"
wait "$pid" || true
echo "-- a damaged own font in the working folder: the one beside the program draws the texts"

# 2. Few open files, many sizes.
rm -rf "$work/play/image" "$work/play/txt" "$work/data"
echo "not a folder" >"$work/play/txt"
export XDG_DATA_HOME=$work/data
record=$XDG_DATA_HOME/wuziqi/txt/pvp/1.txt
(ulimit -n 64 && cd "$work/play" && exec "$game" 2>"$work/two.err") & pid=$!
window=$(display_window '^五子棋$') || fail "no title window under ulimit -n 64"
display_click "$window" 60 220
display_expect_caption "$window" PVP || fail "no two-player screen under ulimit -n 64"
display_until "$display_patience" has_title || fail "the two-player screen shows no text under ulimit -n 64"
before_files=$(files "$pid") before_memory=$(memory "$pid")
# The game sees each size as the window manager gives it: its text is drawn anew at each.
for side in $(seq 520 6 1120); do
  xdotool windowsize --sync "$window" "$side" "$side"
done
xdotool windowsize --sync "$window" 499 499
display_until "$display_patience" has_title || fail "no text after the resizing"
after_files=$(files "$pid") after_memory=$(memory "$pid")
echo "   open files $before_files -> $after_files, resident memory $before_memory -> $after_memory KB"
((after_files <= before_files + 2)) || fail "open files grew from $before_files to $after_files"
# The address sanitizer keeps what is freed for a while: a build under it says nothing of memory.
# grep reads the whole list: an early end would fail ldd on its pipe, and the check with it.
if ldd "$game" | grep libasan >/dev/null; then
  echo "   (the memory not checked: a build under the address sanitizer)"
else
  ((after_memory - before_memory < 100 * 1024)) || fail "memory grew from $before_memory to $after_memory KB"
fi
display_click "$window" $((62 + 25 * 7 + 12)) $((62 + 25 * 7 + 12))
notice=$(display_window '^五子棋$' "$window") || fail "no box at the first record under ulimit -n 64"
display_until "$display_patience" drawn_box "$notice" || fail "the box under ulimit -n 64 is not the game's own"
read -r _ height < <(display_size "$notice")
display_click "$notice" 190 $((height - 37))
display_gone "$notice" || fail "the box stays open after 确定"
display_await_lines "$record" 1 || fail "no first record under ulimit -n 64"
kill "$pid"
wait "$pid" || true
echo "-- ulimit -n 64 and 101 window sizes: files and memory bounded, the record written, the game's own box"

# 3. Every file of the font damaged: the copy the program holds draws the screens and the box,
# and a SIGTERM while the box shows ends the game at once.
head -c 4096 "$2" >"$work/bin/image/gomoku-cjk.otf"
rm -rf "$work/data"
(cd "$work/play" && exec "$game" 2>"$work/three.err") & pid=$!
window=$(display_window '^五子棋$') || fail "no title window with every font file damaged"
display_click "$window" 60 220
display_expect_caption "$window" PVP || fail "no two-player screen with every font file damaged"
display_until "$display_patience" has_title || fail "the two-player screen shows no text with every font file damaged"
display_click "$window" $((62 + 25 * 7 + 12)) $((62 + 25 * 7 + 12))
notice=$(display_window '^五子棋$' "$window") || fail "no box at the first record with every font file damaged"
display_until "$display_patience" drawn_box "$notice" || fail "the box with every font file damaged is not the game's own"
[[ -z ${SHOT_DIR:-} ]] || display_shot "$notice" "$SHOT_DIR/last-resort-box.png" || true
kill -TERM "$pid"
display_ended "$pid" || { display_state "$pid"; fail "a SIGTERM while the box shows does not end the game"; }
status=0
wait "$pid" || status=$?
((status == 0)) || fail "after a SIGTERM while the box shows: status $status"
[[ $(cat "$XDG_DATA_HOME/wuziqi/txt/pvp/1.txt") == "1 7 7 0" ]] || fail "the record after the SIGTERM: $(cat "$XDG_DATA_HOME/wuziqi/txt/pvp/1.txt")"
echo "-- every font file damaged: the program's own copy draws the screens and the box; a SIGTERM ends the game, status 0"

# 4. A box before the game's window, which hands no quit on to a game: a SIGTERM while it shows
# ends the game all the same, before any window of its opens.
echo "not a game" >"$work/bad.txt"
(cd "$work/play" && exec "$game" "$work/bad.txt" 2>"$work/four.err") & pid=$!
notice=$(display_window '^五子棋$') || fail "no box for a game that cannot be opened"
display_until "$display_patience" drawn_box "$notice" || fail "the box for a game that cannot be opened is not the game's own"
kill -TERM "$pid"
display_ended "$pid" || { display_state "$pid"; fail "a SIGTERM while the box before the window shows does not end the game"; }
status=0
wait "$pid" || status=$?
((status == 0)) || fail "after a SIGTERM while the box before the window shows: status $status"
echo "-- a box before the game's window: a SIGTERM ends the game, status 0"
echo "hostile-fonts: passed"
