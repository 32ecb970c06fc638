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
source tests/lib/speechd.sh
refuse() { echo "orca: FAILED: $*" >&2; exit 1; }
orca_turn refuse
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
spoken=$work/spoken
speechd_home "$home" "$spoken"
(speechd_enter "$home" && exec dbus-run-session -- /usr/bin/python3 -u tests/orca.py \
  "http://127.0.0.1:$(head -n 1 "$work/server")/" "$work" "$spoken" 8>&-)
