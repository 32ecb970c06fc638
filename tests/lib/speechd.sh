# Sourced by the tests that listen to speech-dispatcher: a home of the test's own whose
# speech-dispatcher speaks through a module that appends each utterance to a file as a line.
#   speechd_home HOME SPOKEN   makes HOME (with HOME/run for XDG_RUNTIME_DIR) so; SPOKEN is the file.
#   speechd_enter HOME         exports the environment that points the programs started after at
#                              that home (in a subshell, to keep the caller's).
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
