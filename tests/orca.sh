#!/usr/bin/env bash
# A blind player's whole game in the browser: the Orca screen reader in its default settings,
# with speech-dispatcher writing every utterance to a file, Chromium on a display of its own,
# in a D-Bus session of its own (tests/orca.py). Needs the browser build in build-web/
# (scripts/web.sh). Prints what Orca said.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh web
[[ -f build-web/gomoku.wasm ]] || { echo "orca: no build-web/: run scripts/web.sh first" >&2; exit 1; }
# Orca runs once for each user, whatever display or session it is in: one started beside another
# ends at once. A second test (another checkout's suite) waits here until the first is done; an
# Orca of the player's own is left alone, and said.
locks=${XDG_CACHE_HOME:-$HOME/.cache}/gomoku
mkdir -p "$locks"
exec 8>"$locks/.lock-orca"
flock -w 1200 8 || { echo "orca: FAILED: another test of Orca held $locks/.lock-orca for 20 minutes" >&2; exit 1; }
# The Orca of the test before, killed as it ended, may take a moment to be gone.
for _ in $(seq 100); do pgrep -u "$(id -u)" -x orca >/dev/null || break; sleep 0.2; done
if pgrep -u "$(id -u)" -x orca >/dev/null; then
  echo "orca: FAILED: Orca runs already for $(id -un), and runs only once for a user: end it, or run the test as another user" >&2
  exit 1
fi
work=$(mktemp -d)
server=
cleanup() {
  [[ -z $server ]] || kill "$server" 2>/dev/null || true
  wait 2>/dev/null || true
  [[ -z ${ORCA_KEEP:-} ]] || cp -r "$work/." "$ORCA_KEEP"
  rm -rf "$work"
}
trap cleanup EXIT
/usr/bin/python3 -u tests/webserve.py build-web >"$work/server" 8>&- &
server=$!
for _ in $(seq 600); do [[ -s $work/server ]] && break; sleep 0.1; done
[[ -s $work/server ]] || { echo "orca: FAILED: the web server did not start" >&2; exit 1; }

# A home of the test's own: Orca starts from its default settings, and speech-dispatcher, which
# Orca starts, speaks through a module that appends each utterance to a file as a line.
home=$work/home
mkdir -p "$home/run" "$home/speechd-log" "$home/.config/speech-dispatcher/modules"
chmod 700 "$home/run"
spoken=$work/spoken
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >> "%s"\n' "$spoken" >"$home/say"
chmod +x "$home/say"
cat >"$home/.config/speech-dispatcher/speechd.conf" <<CONF
LogLevel 3
LogDir "$home/speechd-log"
AddModule "file" "sd_generic" "file.conf"
DefaultModule file
DefaultLanguage "zh"
AudioOutputMethod "alsa"
AudioALSADevice "null"
CONF
# The module hands the text over in the language's character set: UTF-8 for all that Orca uses.
# One utterance is one line: no splitting at punctuation.
cat >"$home/.config/speech-dispatcher/modules/file.conf" <<CONF
GenericExecuteSynth "$home/say \'\$DATA\'"
GenericMaxChunkLength 100000
GenericDelimiters "\x01"
$(for l in zh zh-cn en en-us; do echo "GenericLanguage \"$l\" \"$l\" \"utf-8\""; done)
AddVoice "zh" "MALE1" "zh"
AddVoice "en" "MALE1" "en"
CONF
HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_RUNTIME_DIR=$home/run \
  dbus-run-session -- /usr/bin/python3 -u tests/orca.py "http://127.0.0.1:$(head -n 1 "$work/server")/" "$work" "$spoken" 8>&-
