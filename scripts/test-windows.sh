#!/usr/bin/env bash
# The Windows build under Wine, in a throw-away Wine prefix with no Chinese fonts: the window
# layer's and screens' headless tests, the whole game played in a real window by clicks and by
# keys, the analyser's answers against the Linux build's, and the installer: a silent install,
# the installed game started from its shortcut's target, a stone played and its record in the
# user's %APPDATA%, and a silent uninstall that leaves the records; then the portable game in a
# folder it cannot write (its records in %APPDATA%), a second copy beside it and a copy after a
# crash; the same for a user named 张三, whose name the code page cannot write, with the game's
# own message boxes (tests/windows-user.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
# googletest: its sources, built for Windows; g++: the Linux analyser the answers are checked against.
scripts/deps.sh test-windows
build=${BUILD_DIR:-build-windows}
BUILD_DIR=$build bash scripts/windows.sh -DBUILD_TESTING=ON
linux=${LINUX_BUILD_DIR:-build}
if [[ ! -x $linux/gomoku-analyse ]]; then
  cmake --preset default -B "$linux" -DGOMOKU_GAME=OFF -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$linux" --target gomoku-analyse -j"$(nproc)" >/dev/null
fi

work=$(mktemp -d)
# The Wine server makes its socket's folder in TMPDIR: ours, so that it goes with the prefix.
export TMPDIR=$work WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
source scripts/display.sh
cleanup() {
  wineserver -k 2>/dev/null || true
  display_stop
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "-- $*"; }

step "a Wine prefix"
DISPLAY= wineboot --init >/dev/null 2>&1
wineserver -w
ls "$WINEPREFIX/drive_c/windows/Fonts" | grep -qiE 'simsun|simyou|msyh|noto.*cjk' && fail "the prefix has Chinese fonts"

step "headless tests"
# The game's own font beside the test programs, as it lies beside the game: the prefix has none.
cp -r "$build/image" "$build/tests/"
for t in test_platform test_screens; do
  (cd "$build/tests" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy GOMOKU_SOAK_GAMES=${GOMOKU_SOAK_GAMES:-300} \
    wine ./$t.exe --gtest_brief=1) || fail "$t"
done

step "the faces the screens ask for, when Windows has them"
# Stand-ins under the file names of Windows' own SimSun and YouYuan, taken out again for the rest.
fonts=$WINEPREFIX/drive_c/windows/Fonts
cp /usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc "$fonts/simsun.ttc"
cp /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc "$fonts/SIMYOU.TTF"
(cd "$build/tests" && SDL_VIDEODRIVER=dummy wine ./test_platform.exe --gtest_filter='Text.*Faces*' --gtest_brief=1) ||
  fail "the Windows faces"
rm "$fonts/simsun.ttc" "$fonts/SIMYOU.TTF"

step "the game in a window"
GOMOKU_RUNNER=wine bash tests/e2e.sh "$build/gomoku.exe" 1

step "the game by keys alone"
GOMOKU_RUNNER=wine bash tests/e2e-keys.sh "$build/gomoku.exe"

step "a game named on the command line, pasted and copied"
GOMOKU_RUNNER=wine bash tests/open-game.sh "$build/gomoku.exe"

step "the window closed while each of the game's boxes shows, the game's own and Windows'"
GOMOKU_RUNNER=wine bash tests/close-box.sh "$build/gomoku.exe"

step "the machine thinking at 大师 in a window: exposed, moved, 重玩, 退出 and closed meanwhile"
GOMOKU_RUNNER=wine bash tests/levels.sh "$build/gomoku.exe"

step "the analyser's answers"
positions=$work/positions.txt
cat >"$positions" <<'BOARDS'
...............
...............
...............
...............
...............
...............
...............
.......X.......
...............
...............
...............
...............
...............
...............
...............

...............
...............
...............
...............
.....O.........
.....XXX.......
......O........
.......X.......
........O......
...............
...............
...............
...............
...............
...............

...............
...............
...............
....X..........
....XO.........
....XO.........
....XO.........
.....O.........
...............
...............
...............
...............
...............
...............
...............
BOARDS
for args in "--draw low" "--draw high" "--player 1 --draw low" "--player 1 --draw high"; do
  # Text written on Windows ends its lines with CR LF.
  got=$(wine "$build/gomoku-analyse.exe" $args <"$positions" | tr -d '\r')
  want=$("$linux/gomoku-analyse" $args <"$positions")
  [[ $got == "$want" ]] || fail "analyse $args: Windows says $got, Linux says $want"
done

step "the brain and the analyser read their input as bytes"
GOMOKU_RUNNER=wine bash tests/binary-stdin.sh "$build/pbrain-gomoku.exe" "$build/gomoku-analyse.exe"

step "the game converter"
GOMOKU_RUNNER=wine bash tests/record-tool.sh "$build/gomoku-record.exe"

# A display of our own for the installer and the installed game.
display_start

step "a silent install"
setup=$(ls "$build"/gomoku-*-win64-setup.exe)
wine "$setup" /S
wineserver -w
shortcut=$(find "$WINEPREFIX/drive_c" -iname 'Gomoku.lnk' -path '*Start Menu*' | head -n 1)
[[ -n $shortcut ]] || fail "no Start-menu shortcut"
target=$(strings "$shortcut" | grep -i '^[A-Z]:\\.*gomoku\.exe$' | head -n 1)
[[ -n $target ]] || fail "no program in the shortcut"
installed=$(winepath -u "$target")
[[ -f $installed && -f $(dirname "$installed")/image/3.jpg && -f $(dirname "$installed")/image/gomoku-cjk.otf ]] ||
  fail "the installed game is incomplete"

step "the installed game keeps its record in %APPDATA%"
(cd "$work" && exec wine "$target" 2>"$work/stderr") & game_pid=$!
appdata=$(winepath -u "$(wine cmd /c echo %APPDATA% | tr -d '\r')")
record=$appdata/gomoku/txt/pvp/1.txt
title_ref=$(display_picture image/3.jpg 187 40)
window=$(display_window '^五子棋$') || fail "no title window"
click() { display_click "$window" "$1" "$2"; }
# The title drawn, at the display's scale: the game reads its clicks from then on.
titled() { display_await_shows "$window" 187 40 "$title_ref" "${1:-1}" || fail "the title is not drawn"; }
# The record reads as given, once the game has written it.
reads() { [[ $(display_text "$1") == "$2" ]]; }
titled
click 60 220
display_expect_caption "$window" PVP || fail "no two-player screen"
click $((62 + 25 * 5 + 12)) $((62 + 25 * 3 + 12))
display_until "$display_patience" reads "$record" "1 5 3 0" || fail "no record in $appdata/gomoku: $(cat "$record" 2>&1)"
wmctrl -ic "$window"
display_finished "$game_pid" "the installed game" || fail "after its window was closed"
[[ ! -e $(dirname "$installed")/txt && ! -e $work/txt ]] || fail "records written beside the program or in the working folder"
# Its pictures and font were found beside it: nothing was missing.
[[ ! -s $work/stderr ]] || fail "the installed game said: $(cat "$work/stderr")"

step "a silent uninstall"
wine "$(dirname "$installed")/Uninstall.exe" /S
wineserver -w
display_until "$display_patience" display_not test -e "$installed" || true
[[ ! -e $installed ]] || fail "the game is still installed"
[[ -f $record ]] || fail "the uninstaller removed the records"
step "records where the game's folder cannot be written, and one copy of the game at a time"
# The portable game unpacked with a file named txt where its records' folder should be: no user,
# root included, can write there.
python3 -m zipfile -e "$(ls "$build"/gomoku-*-win64.zip)" "$work/portable"
ro=$(ls -d "$work"/portable/gomoku-*-win64)
echo "not a folder" >"$ro/txt"
game=$(winepath -w "$ro/gomoku.exe")
(cd "$ro" && exec wine "$game" 2>"$work/first.err") & first=$!
window=$(display_window '^五子棋$') || fail "no title window"
titled
click 60 220
display_expect_caption "$window" PVP || fail "no two-player screen"
click $((62 + 25 * 6 + 12)) $((62 + 25 * 4 + 12))
# The message at the first record: a window named 五子棋 beside the game's, which reads PVP.
box=$(display_window '^五子棋$' "$window") || fail "no message at the first record"
wmctrl -ic "$box"
display_gone "$box" || fail "the message at the first record stays open"
display_until "$display_patience" reads "$record" "1 6 4 0" || fail "the record is not in %APPDATA%: $(cat "$record")"
reads "${record%1.txt}2.txt" "1 5 3 0" || fail "the older record is not kept as 2.txt"
grep -q "cannot write txt: .*; the records go to" "$work/first.err" || fail "the first copy said: $(cat "$work/first.err")"
[[ $(cat "$ro/txt") == "not a folder" ]] || fail "the file named txt was touched"

(cd "$ro" && exec wine "$game" 2>"$work/second.err") & second=$!
box=$(display_window '^五子棋$' "$window") || fail "no message from a second copy"
wmctrl -ic "$box"
display_finished "$second" "the second copy" || fail "after its message was closed"
grep -q "another copy of the game keeps the records" "$work/second.err" || fail "the second copy said: $(cat "$work/second.err")"
[[ $(tr -d '\r' <"$record") == "1 6 4 0" ]] || fail "the second copy touched the records"

# The first copy killed outright: a copy started after it keeps the records.
kill -9 "$first"
wait "$first" 2>/dev/null || true
display_gone "$window" || fail "the killed copy's window stays"
(cd "$ro" && exec wine "$game" 2>"$work/third.err") & third=$!
window=$(display_window '^五子棋$') || fail "no title after a crash"
titled
grep -q "another copy" "$work/third.err" && fail "a crashed copy left the records locked"
wmctrl -ic "$window"
display_finished "$third" "the copy after the crash" || fail "after its window was closed"

step "a user named 张三, outside the code page: the records in %APPDATA%, the game's own boxes"
bash tests/windows-user.sh "$(ls "$build"/gomoku-*-win64.zip)"

step "at 100 % and 200 %: the game at the display's density, sharp, clicks on their cells"
# The share of soft pixels among the inked ones of a game screen's heading (white on black): a
# picture stretched keeps its share at twice the size, text drawn at that size has edges a pixel
# wide and about half the share.
soft() {  # screenshot, scale
  convert "$1" -crop $((200 * $2))x$((36 * $2))+$((180 * $2))+$((10 * $2)) -colorspace Gray -depth 8 gray:- |
    od -An -tu1 -v | awk '{for (i = 1; i <= NF; ++i) if ($i > 24) {++ink; if ($i < 200) ++s}}
                          END {printf "%d", 1000 * s / (ink ? ink : 1)}'
}
width() { display_size "$window" | cut -d' ' -f1; }
wide() { [[ $(width) -eq $1 ]]; }
at_dpi() {  # dots an inch, then the scale the game should take
  local dpi=$1 s=$2 dir=$work/dpi$1 game
  game=$(realpath "$build/gomoku.exe")
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  wineserver -w
  mkdir -p "$dir"
  (cd "$dir" && exec wine "$game" 2>"$dir/stderr") & game_pid=$!
  window=$(display_window '^五子棋$') || fail "$dpi dpi: no title window"
  display_until "$display_patience" wide $((375 * s)) || fail "$dpi dpi: a title window $(width) pixels wide"
  titled "$s"
  click $((60 * s)) $((220 * s))
  display_until "$display_patience" wide $((499 * s)) || fail "$dpi dpi: a game window $(width) pixels wide"
  # The game screen drawn: its status box, white.
  display_await_shows "$window" 320 490 255 "$s" || fail "$dpi dpi: the game screen is not drawn"
  for c in "3 3" "4 4"; do
    set -- $c
    click $(((62 + 25 * $1 + 12) * s)) $(((62 + 25 * $2 + 12) * s))
  done
  display_until "$display_patience" reads "$dir/txt/pvp/1.txt" $'1 3 3 0\n2 4 4 0' ||
    fail "$dpi dpi: the record reads $(cat "$dir/txt/pvp/1.txt")"
  display_shot "$window" "$dir/shot.png"
  wmctrl -ic "$window"
  display_ended "$game_pid" || true
  wait "$game_pid" || true
}
at_dpi 96 1
one=$(soft "$work/dpi96/shot.png" 1)
at_dpi 192 2
two=$(soft "$work/dpi192/shot.png" 2)
convert "$work/dpi96/shot.png" -filter Triangle -resize 200% "$work/stretched.png"
stretched=$(soft "$work/stretched.png" 2)
echo "soft pixels of the heading's ink, per thousand: 100 % $one, 200 % $two, 100 % stretched to 200 % $stretched"
(( two * 10 < stretched * 7 )) || fail "at 200 % the heading is as soft as a stretched picture ($two against $stretched)"
cp "$work/dpi192/shot.png" "${WINE_DPI_SHOT:-/dev/null}"
echo "Windows build under Wine: passed"
