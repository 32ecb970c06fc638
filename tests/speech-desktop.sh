#!/usr/bin/env bash
# A blind player on the Linux desktop: the game's own window, played by keys as a person presses
# them, with speech-dispatcher writing every utterance to a file, in a D-Bus session of its own
# with AT-SPI's bus. First with no screen reader: a whole game is heard by nobody, and the game
# does not even start speech-dispatcher, until 朗读 is turned on with Ctrl+Alt+S (and heard only
# while it is on), or AT-SPI's ScreenReaderEnabled is set. Then with the Orca screen reader in its default settings running: a whole
# 人人对战 and a whole 人机对战, every stone, the machine's replies and the results heard.
# Before all, the game with libspeechd hidden plays on silent with 朗读 on.
# Usage: speech-desktop.sh path/to/gomoku. Prints what was heard.
set -euo pipefail
game=$(realpath "$1")
source_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$source_dir/tests/lib/check.sh"

if [[ -z ${SPEECH_WORK:-} ]]; then
  # A second test of Orca (the page's, another checkout's) waits here until the first is done.
  source "$source_dir/tests/lib/speechd.sh"
  orca_turn fail
  work=$(mktemp -d)
  trap '[[ -z ${SPEECH_KEEP:-} ]] || cp -r "$work/." "$SPEECH_KEEP"; rm -rf "$work"' EXIT
  speechd_home "$work/home" "$work/spoken"
  status=0
  (speechd_enter "$work/home" && SPEECH_WORK=$work exec dbus-run-session -- bash "$0" "$@" 8>&-) || status=$?
  exit $status
fi

# In the session.
work=$SPEECH_WORK
spoken=$work/spoken
source "$source_dir/tests/lib/display.sh"
started=()
game_pid=
stop_all() {
  [[ -z $game_pid ]] || kill "$game_pid" 2>/dev/null || true
  # speech-dispatcher, started by the game or by Orca, is this session's alone, in its own home.
  local pid speechd=$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid
  [[ ! -s $speechd ]] || started+=("$(cat "$speechd")")
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  # Orca may take its time over the end: the next test of Orca waits for this one.
  for pid in "${started[@]}"; do
    display_until 10 display_not kill -0 "$pid" 2>/dev/null || kill -9 "$pid" 2>/dev/null || true
  done
  display_stop
}
trap stop_all EXIT
said() { [[ -f $spoken ]] && cat "$spoken" || true; }
heard_fail() { echo "--- heard:" >&2; said >&2; fail "$@"; }
# Whether LINE was heard as a line of its own after line N of what was heard.
heard_after() { tail -n +$(($1 + 1)) "$spoken" 2>/dev/null | grep -qxF -- "$2"; }
# Whether a line holding TEXT was heard after line N.
heard_in_after() { tail -n +$(($1 + 1)) "$spoken" 2>/dev/null | grep -qF -- "$2"; }
count() { said | wc -l; }
await_heard() { display_until "$display_patience" heard_after "$1" "$2" || heard_fail "not heard: $2"; }
await_heard_in() { display_until "$display_patience" heard_in_after "$1" "$2" || heard_fail "not heard: $2"; }

speechd_config=$XDG_CONFIG_HOME
display_start
# The display gives its games a configuration folder of their own, but speech-dispatcher, which
# the game starts, reads its own from there too: the test's home keeps both.
export XDG_CONFIG_HOME=$speechd_config
xdotool mousemove 0 0
# AT-SPI's bus, which holds ScreenReaderEnabled, as a desktop session starts it.
/usr/libexec/at-spi-bus-launcher --launch-immediately 2>"$work/atspi.log" &
started+=($!)
reader() { gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
  --method org.freedesktop.DBus.Properties.Get org.a11y.Status ScreenReaderEnabled 2>/dev/null; }
# Awaited without asking it, which would start another.
atspi_up() { [[ $(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
  --method org.freedesktop.DBus.NameHasOwner org.a11y.Bus 2>/dev/null) == "(true,)" ]]; }
display_until "$display_patience" atspi_up || fail "AT-SPI's bus did not start"

keys() { xdotool key --delay 15 "$@"; }
# start_game DIR [COMMAND...]: the game in its own working folder, started through COMMAND.
start_game() {
  mkdir -p "$work/$1"
  cp -r "$source_dir/image" "$work/$1/"
  (cd "$work/$1" && exec "${@:2}" "$game" 2>"$work/$1.stderr") &
  game_pid=$!
  window=$(display_window "^五子棋$") || fail "no title window (the game $(display_state "$game_pid"))"
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
}
end_game() {
  wmctrl -ic "$window"
  display_finished "$game_pid" "the game" || fail "after its window was closed"
  game_pid=
}
expect_caption() { display_expect_caption "$window" "$1" || fail "caption"; }
text() { display_text "$1"; }
cellname() { echo "$(echo abcdefghijklmno | cut -c$(($1 + 1)))$((15 - $2))"; }
ended_game() { [[ $(text "$1" | tail -n 1 | awk '{print $4}') =~ ^[123]$ ]]; }
lines_or_end() { display_has_lines "$1" "$2" || ended_game "$1"; }
record_until() { display_until "$display_patience" lines_or_end "$1" "$2" || fail "$1 has $(display_lines "$1") lines, expected $2"; }
cx=7 cy=7
walk() {
  local k=()
  while ((cx < $1)); do k+=(Right); cx=$((cx + 1)); done
  while ((cx > $1)); do k+=(Left); cx=$((cx - 1)); done
  while ((cy < $2)); do k+=(Down); cy=$((cy + 1)); done
  while ((cy > $2)); do k+=(Up); cy=$((cy - 1)); done
  keys "${k[@]}" Return
}
pvp_moves=("3 7" "3 8" "4 7" "4 8" "5 7" "5 8" "6 7" "6 8" "7 7")
# The two-player game by keys from the title (the highlight not yet shown), black winning in 9.
# Each stone is awaited in the record, and, where HEAR is set, in what was heard.
play_pvp() {
  local hear=${1:-} n=0 before
  keys Tab Return
  expect_caption PVP
  cx=7 cy=7
  for c in "${pvp_moves[@]}"; do
    before=$(count)
    walk $c
    n=$((n + 1))
    record_until "$work/$dir/txt/pvp/1.txt" $n
    [[ -z $hear ]] || await_heard_in "$before" "$( ((n % 2)) && echo 黑棋 || echo 白棋) $(cellname $c)"
  done
  [[ $(text "$work/$dir/txt/pvp/1.txt" | tail -n 1) == "9 7 7 1" ]] || fail "the game by keys: $(text "$work/$dir/txt/pvp/1.txt" | tr '\n' ' ')"
}

step "libspeechd missing: 朗读 on, and a whole game plays on, silent"
# The library hidden from the game alone, under an empty file, in a mount namespace of its own.
libspeechd=$(ldconfig -p | awk '$1 == "libspeechd.so.2" { print $NF; exit }')
hidden=(unshare -m --propagation private sh -c 'mount --bind /dev/null "$1" && shift && exec "$@"' sh "$libspeechd")
if [[ -n $libspeechd ]] && "${hidden[@]}" true 2>/dev/null; then
  dir=nolib
  start_game "$dir" "${hidden[@]}"
  keys ctrl+alt+s
  play_pvp
  keys Escape ctrl+alt+s  # 朗读 off again, for the settings the next game may read
  expect_caption 五子棋
  end_game
  [[ ! -s $spoken && ! -e $XDG_RUNTIME_DIR/speech-dispatcher ]] || heard_fail "heard without libspeechd"
else
  echo "   skipped: no mount namespace for the game here (unshare -m needs root)"
fi

step "no screen reader, 朗读 off: a whole game, and speech-dispatcher hears nothing"
[[ $(reader) == "(<false>,)" ]] || fail "a screen reader is on before the test: $(reader)"
dir=silent
start_game "$dir"
play_pvp
# The game asked speech-dispatcher for nothing: it would have started it, with its socket.
[[ ! -e $XDG_RUNTIME_DIR/speech-dispatcher ]] || heard_fail "speech-dispatcher was started"
[[ ! -s $spoken ]] || heard_fail "heard with no screen reader and 朗读 off"

step "Ctrl+Alt+S: 朗读 on, heard; the next screen heard; 朗读 off, heard, and then nothing"
keys ctrl+alt+s
await_heard 0 "朗读 开。"
[[ $(count) == 1 ]] || heard_fail "more than 朗读 开 heard"
keys Escape
expect_caption 五子棋
await_heard_in 1 "五子棋。人人对战"
keys ctrl+alt+s
await_heard 2 "朗读 关。"
off=$(count)
keys Tab  # 人人对战 highlighted: said, to nobody
keys ctrl+alt+s
await_heard "$off" "朗读 开。"
[[ $(count) == $((off + 1)) ]] || heard_fail "heard while 朗读 was off"
keys ctrl+alt+s
await_heard $((off + 1)) "朗读 关。"

step "AT-SPI's ScreenReaderEnabled set, as the desktop's screen reader switch does: heard"
set_reader() { gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
  --method org.freedesktop.DBus.Properties.Set org.a11y.Status ScreenReaderEnabled "<$1>" >/dev/null; }
set_reader true
# The game looks again a moment after it last looked: each Tab says the next place, until one
# is heard.
tab_heard() {
  local n
  n=$(count)
  keys Tab
  display_until 5 heard_in_after "$n" 对战
}
display_until "$display_patience" tab_heard || heard_fail "nothing heard with ScreenReaderEnabled set"
set_reader false
end_game
echo "   heard, 朗读 by Ctrl+Alt+S:"
sed 's/^/     /' "$spoken"

step "Orca in its default settings running"
orca_from=$(count)
orca --debug-file "$work/orca.log" >"$work/orca.err" 2>&1 &
orca_pid=$!
started+=("$orca_pid")
# Orca says so when it has started. Started by hand, it leaves ScreenReaderEnabled as it was.
orca_on() { heard_in_after "$orca_from" "Screen reader on" || ! kill -0 "$orca_pid" 2>/dev/null; }
display_until "$display_patience" orca_on || heard_fail "Orca did not start"
kill -0 "$orca_pid" 2>/dev/null || fail "Orca ended: $(cat "$work/orca.err")"
echo "   ScreenReaderEnabled: $(reader)"

step "with Orca: a whole 人人对战 by keys, each stone and the result heard"
before=$(count)
dir=orca
start_game "$dir"
await_heard_in "$before" "五子棋。人人对战"
before=$(count)
play_pvp hear
await_heard_in "$before" 黑棋获胜

step "with Orca: a whole 人机对战 by keys, each stone, the machine's replies and the result heard"
keys Escape
expect_caption 五子棋
before=$(count)
keys Down Return
expect_caption PVE
record=$work/$dir/txt/pve/1.txt
# The machine opens with black on h8; the person plays white on the first empty cell from the
# top-left, row by row, until the game ends.
await_heard_in "$before" "黑棋 h8"
cx=7 cy=7
taken=" 7,7 "
n=1
while ! ended_game "$record"; do
  for ((i = 0; i < 225; i++)); do [[ $taken == *" $((i % 15)),$((i / 15)) "* ]] || break; done
  before=$(count)
  walk $((i % 15)) $((i / 15))
  record_until "$record" $((n + 1))
  await_heard_in "$before" "白棋 $(cellname $((i % 15)) $((i / 15)))"
  ended_game "$record" && break
  record_until "$record" $((n + 2))
  read -r _ x y _ < <(text "$record" | sed -n "$((n + 2))p")
  await_heard_in "$before" "黑棋 $(cellname "$x" "$y")"
  n=$((n + 2))
  taken=" $(text "$record" | awk '{printf "%s,%s ", $2, $3}')"
done
result_heard() { heard_in_after "$before" 机器获胜 || heard_in_after "$before" 人类获胜 || heard_in_after "$before" 平局; }
display_until "$display_patience" result_heard || heard_fail "no result heard"
echo "   ended after $(display_lines "$record") moves: $(text "$record" | tail -n 1)"
end_game
echo "   heard with Orca running:"
tail -n +$((orca_from + 1)) "$spoken" | sed 's/^/     /'
echo "desktop speech: passed"
