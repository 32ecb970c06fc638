# Sourced by the tests that listen to speech-dispatcher: a home of the test's own whose
# speech-dispatcher speaks through a module that appends each utterance to a file as a line.
#   speechd_home HOME SPOKEN   makes HOME (with HOME/run for XDG_RUNTIME_DIR) so; SPOKEN is the file.
#   speechd_enter HOME         exports the environment that points the programs started after at
#                              that home (in a subshell, to keep the caller's).
#   orca_turn REPORT           Orca runs once for each user, whatever display or session it is in:
#                              waits (on file descriptor 8, held until the caller ends: not in a
#                              subshell) until no other test of Orca runs and the Orca of the one
#                              before is gone; after 20 minutes, or where an Orca of the user's own
#                              runs, calls REPORT with why and returns 1.
speechd_home() {
  local home=$1 spoken=$2
  mkdir -p "$home/run" "$home/speechd-log" "$home/.config/speech-dispatcher/modules"
  chmod 700 "$home/run"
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
  # The module hands the text over in the language's character set: UTF-8 for all that is said.
  # One utterance is one line: no splitting at punctuation.
  cat >"$home/.config/speech-dispatcher/modules/file.conf" <<CONF
GenericExecuteSynth "$home/say \'\$DATA\'"
GenericMaxChunkLength 100000
GenericDelimiters "\x01"
$(for l in zh zh-cn en en-us; do echo "GenericLanguage \"$l\" \"$l\" \"utf-8\""; done)
AddVoice "zh" "MALE1" "zh"
AddVoice "en" "MALE1" "en"
CONF
}
speechd_enter() {
  export HOME=$1 XDG_CONFIG_HOME=$1/.config XDG_DATA_HOME=$1/.local/share XDG_RUNTIME_DIR=$1/run
}
orca_turn() {
  local report=$1
  local locks=${XDG_CACHE_HOME:-$HOME/.cache}/gomoku
  mkdir -p "$locks"
  exec 8>"$locks/.lock-orca"
  flock -w 1200 8 || { "$report" "another test of Orca held $locks/.lock-orca for 20 minutes"; return 1; }
  # The Orca of the test before, killed as it ended, may take a moment to be gone.
  for _ in $(seq 100); do pgrep -u "$(id -u)" -x orca >/dev/null || break; sleep 0.2; done
  if pgrep -u "$(id -u)" -x orca >/dev/null; then
    "$report" "Orca runs already for $(id -un), and runs only once for a user: end it, or run the test as another user"
    return 1
  fi
}
