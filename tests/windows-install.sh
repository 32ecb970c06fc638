#!/usr/bin/env bash
# The installer: a silent install, the installed game started from its Start-menu shortcut's
# target, a stone played and its record in the user's %APPDATA%, and a silent uninstall that
# leaves the records.
# Run by scripts/test-windows.sh in its Wine prefix (WINEPREFIX) on its display.
# Usage: windows-install.sh path/to/build-windows WORK
set -euo pipefail
source "$(dirname "$0")/lib/wine.sh"  # with check.sh and display.sh
build=$1 work=$2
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
two_player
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
