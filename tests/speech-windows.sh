#!/usr/bin/env bash
# A blind player on Windows, under Wine: the game beside a stand-in uiautomationcore.dll of the
# tests' own (tests/standin/), which Wine loads from the program's folder before its own and
# which records every UI Automation notification the game raises; and a stand-in SAPI voice,
# registered in the test's Wine prefix in place of Wine's own, which records every Speak. The
# window is asked for its element as a screen reader asks (tests/standin/ask-window.cpp).
# A whole 人人对战 by keys: the title, every stone and the result notified, as speech-dispatcher
# hears them on Linux (tests/speech-desktop.sh), and nothing spoken by the voice while 朗读 is
# off and no screen reader runs (Wine has none); then 朗读 on with Ctrl+Alt+S: the voice says
# what is notified, a new screen first stopping what it said, until 朗读 is off again. With
# Windows' screen reader flag set: notified alone, 朗读 on or off; and without UI Automation's
# notification (the game beside Wine's own uiautomationcore.dll, which has none), the voice.
# Usage: speech-windows.sh BUILD_DIR (scripts/test-windows.sh's Wine prefix in WINEPREFIX).
set -euo pipefail
build=$(realpath "$1")
source_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$source_dir/tests/lib/check.sh"
source "$source_dir/tests/lib/display.sh"
work=$(mktemp -d)
game_pid=
voice_key='HKLM\Software\Classes\CLSID\{96749377-3391-11D2-9EE3-00C04F797396}\InprocServer32'
voice_was=
cleanup() {
  [[ -z $game_pid ]] || kill "$game_pid" 2>/dev/null || true
  # The prefix is the other Windows tests' too: its own voice back.
  [[ -z $voice_was ]] || wine reg add "$voice_key" /ve /d "$voice_was" /f >/dev/null 2>&1 || true
  [[ -z ${reader_key:-} ]] || wine reg add "$reader_key" /v On /d 0 /f >/dev/null 2>&1 || true
  display_stop
  rm -rf "$work"
}
trap cleanup EXIT

game=$work/game
mkdir -p "$game"
cp "$build/gomoku.exe" "$build/tests/standin/uiautomationcore.dll" "$build/tests/standin/voice-standin.dll" "$game/"
cp -r "$build/image" "$game/"
# The voice's class is the stand-in, in this prefix of the test's own: Wine looks classes up in
# the machine's registry alone.
voice_was=$(wine reg query "$voice_key" /ve 2>/dev/null | tr -d '\r' | sed -n 's/^ *(Default) *REG_SZ *//p')
[[ -n $voice_was ]] || fail "the prefix has no SAPI voice class"
wine reg add "$voice_key" /ve /d "$(winepath -w "$game/voice-standin.dll")" /f >/dev/null 2>&1 || fail "the voice's class"
notified=$game/uia-said.txt
voiced=$game/sapi-said.txt

display_start
xdotool mousemove 0 0
start_game() {
  (cd "$game" && exec wine ./gomoku.exe 2>"$work/stderr") &
  game_pid=$!
  window=$(display_window "^五子棋$") || fail "no title window (the game $(display_state "$game_pid"))"
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
}
end_game() {
  wmctrl -ic "$window"
  display_finished "$game_pid" "the game" || fail "after its window was closed"
  game_pid=
}
start_game

keys() { xdotool key --delay 15 "$@"; }
lines() { display_lines "$1"; }
# Whether a line holding TEXT is in FILE after its line N.
has_after() { display_text "$1" | tail -n +$(($2 + 1)) | grep -qF -- "$3"; }
show_fail() {
  echo "--- notified:" >&2; display_text "$notified" >&2
  echo "--- voiced:" >&2; display_text "$voiced" >&2
  fail "$@"
}
await() { display_until "$display_patience" has_after "$@" || show_fail "not in ${1##*/}: $3"; }
cellname() { echo "$(echo abcdefghijklmno | cut -c$(($1 + 1)))$((15 - $2))"; }
record=$game/txt/pvp/1.txt
has_lines() { display_has_lines "$record" "$1"; }
cx=7 cy=7
walk() {
  local k=()
  while ((cx < $1)); do k+=(Right); cx=$((cx + 1)); done
  while ((cx > $1)); do k+=(Left); cx=$((cx - 1)); done
  while ((cy < $2)); do k+=(Down); cy=$((cy + 1)); done
  while ((cy > $2)); do k+=(Up); cy=$((cy - 1)); done
  keys "${k[@]}" Return
}

step "朗读 off: the title, every stone and the result notified; the voice silent"
await "$notified" 0 "五子棋。人人对战"
# A screen reader's first question to the window: its element, which UI Automation then asks.
[[ $(wine "$build/tests/standin/ask-window.exe" 2>/dev/null | tr -d '\r') == 1 ]] || show_fail "the window gave no element"
await "$notified" 0 "element options 34"  # a server-side provider, COM's threading
keys Tab Return
display_expect_caption "$window" PVP || fail "no two-player screen"
n=0
for c in "3 7" "3 8" "4 7" "4 8" "5 7" "5 8" "6 7" "6 8" "7 7"; do
  before=$(lines "$notified")
  walk $c
  n=$((n + 1))
  display_until "$display_patience" has_lines $n || fail "the record has $(display_lines "$record") lines, expected $n"
  await "$notified" "$before" "$( ((n % 2)) && echo 黑棋 || echo 白棋) $(cellname $c)"
done
await "$notified" 0 黑棋获胜
[[ ! -s $voiced ]] || show_fail "the voice spoke with 朗读 off and no screen reader"

step "Ctrl+Alt+S: 朗读 on; the voice says what is notified, a new screen stopping the old"
keys ctrl+alt+s
await "$notified" 0 "朗读 开。"
await "$voiced" 0 "朗读 开。"
keys Escape
display_expect_caption "$window" 五子棋 || fail "no title"
await "$voiced" 1 "五子棋。人人对战"
[[ $(display_text "$voiced" | sed -n 2p) == "purge (nothing)" ]] || show_fail "the new screen did not stop the voice"
keys ctrl+alt+s
await "$voiced" 2 "朗读 关。"
off=$(lines "$voiced")
before=$(lines "$notified")
keys Tab
await "$notified" "$before" 对战
keys ctrl+alt+s
await "$voiced" "$off" "朗读 开。"
[[ $(lines "$voiced") == $((off + 1)) ]] || show_fail "the voice spoke while 朗读 was off"
keys ctrl+alt+s
await "$voiced" $((off + 1)) "朗读 关。"

end_game
has_after "$notified" 0 "element taken back" || show_fail "the closed window kept its element"
echo "   notified:"
display_text "$notified" | sed 's/^/     /'
echo "   voiced:"
display_text "$voiced" | sed 's/^/     /'

# Windows' screen reader flag, as Narrator and NVDA set it (Wine keeps it in the registry).
reader_key='HKCU\Control Panel\Accessibility\Blind Access'
reader_on() { wine reg add "$reader_key" /v On /d "$1" /f >/dev/null 2>&1 || fail "the screen reader flag"; }
reader_on 1
step "a screen reader running: notified alone, 朗读 on or off"
rm -f "$notified" "$voiced"
start_game
await "$notified" 0 "五子棋。人人对战"
keys ctrl+alt+s
await "$notified" 1 "朗读 开。"
keys ctrl+alt+s
await "$notified" 2 "朗读 关。"
end_game
[[ ! -s $voiced ]] || show_fail "the voice spoke over the screen reader"

step "a screen reader running and no UI Automation notification (Wine's own has none): the voice"
rm -f "$notified" "$voiced" "$game/uiautomationcore.dll"
start_game
await "$voiced" 0 "五子棋。人人对战"
keys Tab
await "$voiced" 1 "人人对战"
end_game
[[ ! -e $notified ]] || show_fail "notified without UI Automation's stand-in"
echo "   voiced:"
display_text "$voiced" | sed 's/^/     /'
reader_on 0
echo "speech under Wine: passed"
