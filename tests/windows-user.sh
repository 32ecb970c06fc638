#!/usr/bin/env bash
# The Windows game under Wine for a user named 张三, a name Windows' code page 1252 cannot write,
# on a Windows with no Chinese fonts: the portable game in a folder whose txt is a file keeps its
# records in C:\users\张三\AppData\Roaming\gomoku\txt, and the boxes that say so, and that a
# second copy is not wanted, are drawn by the game with its own font and closed by 确定 and Enter;
# the settings are read from C:\users\张三\AppData\Roaming\gomoku\settings.txt.
# Usage: windows-user.sh path/to/gomoku-<version>-win64.zip
set -euo pipefail
zip=$(realpath "$1")
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
# A UTF-8 locale first: Wine reads the user's name from the environment in the locale's encoding.
source "$source_dir/tests/lib/check.sh"
source "$source_dir/tests/lib/display.sh"
export USER=张三 TMPDIR=$work WINEPREFIX=$work/prefix WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# The copies still running, and only those: the number of one already waited for may belong to
# another process by now.
# Each reaped here, so that bash says nothing of the kill.
trap 'for p in $(jobs -p); do { kill -9 "$p"; wait "$p"; } 2>/dev/null || true; done; wineserver -k 2>/dev/null || true
      display_stop; rm -rf "$work"' EXIT
fail_shows() { cat "$work"/*.err >&2 2>/dev/null; }

step "a Wine prefix for 张三, code page 1252, no Chinese fonts"
DISPLAY= wineboot --init >/dev/null 2>&1
wineserver -w
profile=$WINEPREFIX/drive_c/users/张三
[[ -d $profile ]] || fail "no profile for 张三: $(ls "$WINEPREFIX/drive_c/users")"
acp=$(wine reg query 'HKLM\System\CurrentControlSet\Control\Nls\CodePage' /v ACP | tr -d '\r' | awk '/ACP/ { print $3 }')
[[ $acp == 1252 ]] || fail "the prefix's code page is $acp"
ls "$WINEPREFIX/drive_c/windows/Fonts" | grep -qiE 'simsun|simyou|msyh|noto.*cjk' && fail "the prefix has Chinese fonts"

display_start
python3 -m zipfile -e "$zip" "$work/portable"
folder=$(ls -d "$work"/portable/gomoku-*-win64)
echo "not a folder" >"$folder/txt"
game=$(winepath -w "$folder/gomoku.exe")
records=$profile/AppData/Roaming/gomoku/txt
shown='C:\users\张三\AppData\Roaming\gomoku\txt'

# The box drawn by the game: its paper the page's dark brown; light ink on the first line of its
# words and on 确定, whose plate lies in the middle of the box's last 54 pixels. Windows' own box
# is light grey, and without Chinese fonts its words are empty squares.
ink() {  # screenshot, geometry: the count of light pixels there
  convert "$1" -crop "$2" -colorspace Gray -threshold 60% -format '%[fx:int(mean*w*h)]' info:
}
drawn() {
  local height
  display_shot "$1" "$work/box.png" || return 1
  height=$(identify -format '%h' "$work/box.png")
  [[ $(convert "$work/box.png" -format '%[hex:p{5,5}]' info:) == 2B1A0C* ]] &&
    (($(ink "$work/box.png" 340x18+20+20) > 40)) && (($(ink "$work/box.png" 96x34+142+$((height - 54))) > 10))
}

title_ref=$(display_picture "$source_dir/image/3.jpg" 187 40)
(cd "$folder" && exec wine "$game" 2>"$work/first.err") & first=$!
window=$(display_window '^五子棋$') || fail "no title window"
display_await_shows "$window" 187 40 "$title_ref" || fail "the title is not drawn"
display_click "$window" 60 220
display_expect_caption "$window" PVP || fail "no two-player screen"
display_click "$window" $((62 + 25 * 6 + 12)) $((62 + 25 * 4 + 12))

step "the box at the first record: drawn by the game, closed by 确定"
box=$(display_window '^五子棋$' "$window") || fail "no box at the first record"
display_until 30 drawn "$box" || fail "the box at the first record is not drawn by the game"
cp "$work/box.png" "${WINE_BOX_SHOT:-/dev/null}"
read -r _ height < <(display_size "$box")
display_click "$box" 190 $((height - 37))
display_gone "$box" || fail "the box stays open after 确定"

step "the record in 张三's own folder, where the box and standard error say it goes"
reads() { [[ $(display_text "$1") == "$2" ]]; }
display_until 30 reads "$records/pvp/1.txt" "1 6 4 0" ||
  fail "no record in $records: $(ls -R "$profile/AppData/Roaming" 2>&1)"
display_click "$window" $((62 + 25 * 7 + 12)) $((62 + 25 * 4 + 12))
display_until 30 reads "$records/pvp/1.txt" $'1 6 4 0\n2 7 4 0' || fail "the second move: $(display_text "$records/pvp/1.txt")"
grep -qF "the records go to $shown" "$work/first.err" || fail "the first copy said: $(cat "$work/first.err")"
grep -q 'cannot write .*1\.txt' "$work/first.err" && fail "a record was lost: $(cat "$work/first.err")"
[[ $(cat "$folder/txt") == "not a folder" ]] || fail "the file named txt was touched"

step "a second copy: 五子棋已在运行, drawn by the game, closed by Enter, status 0"
(cd "$folder" && exec wine "$game" 2>"$work/second.err") & second=$!
box=$(display_window '^五子棋$' "$window") || fail "no box from the second copy"
display_until 30 drawn "$box" || fail "the second copy's box is not drawn by the game"
display_until 30 xdotool windowactivate --sync "$box" 2>/dev/null || fail "the box does not take the keyboard"
xdotool key Return
display_finished "$second" "the second copy" || fail "after Enter"
grep -q "another copy of the game keeps the records" "$work/second.err" || fail "the second copy said: $(cat "$work/second.err")"
wmctrl -ic "$window"
display_finished "$first" "the first copy" || fail "after its window was closed"

step "the settings in 张三's own folder: a file of garbage there is read, said once, the title after it"
head -c 500 /dev/urandom >"$profile/AppData/Roaming/gomoku/settings.txt"
(cd "$folder" && exec wine "$game" 2>"$work/third.err") & third=$!
box=$(display_window '^五子棋$') || fail "no box for the settings"
display_until 30 drawn "$box" || fail "the settings' box is not drawn by the game"
read -r _ height < <(display_size "$box")
display_click "$box" 190 $((height - 37))
display_gone "$box" || fail "the box stays open after 确定"
window=$(display_window '^五子棋$' "$box") || fail "no title after the box"
display_await_shows "$window" 187 40 "$title_ref" || fail "the title is not drawn after the box"
grep -qF 'C:\users\张三\AppData\Roaming\gomoku\settings.txt are not a settings file' "$work/third.err" ||
  fail "the third copy said: $(cat "$work/third.err")"
wmctrl -ic "$window"
display_finished "$third" "the third copy" || fail "after its window was closed"
echo "windows-user: passed"
