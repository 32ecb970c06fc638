#!/usr/bin/env bash
# The installed game's launcher (wuziqi), configured with the build's paths, in an installed
# layout of its own whose game is a stand-in that writes down its arguments, its folder, whether
# it finds the pictures there and whether it could record there: no display needed. Each case
# gives the launcher an environment and a command line, and says where the game must start.
# Usage: launcher.sh CONFIGURED-LAUNCHER DATADIR LIBEXECDIR (as CMake's GNUInstallDirs name them)
set -euo pipefail
launcher=$1 datadir=$2 libexecdir=$3
work=$(mktemp -d)
cleanup() {
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
miss() { echo "FAIL: $name: $*" >&2; failures=$((failures + 1)); }

prefix=$work/prefix
mkdir -p "$prefix/bin" "$prefix/$libexecdir/wuziqi" "$prefix/$datadir/wuziqi/image"
install -m 755 "$launcher" "$prefix/bin/wuziqi"
echo "picture" >"$prefix/$datadir/wuziqi/image/3.jpg"
cat >"$prefix/$libexecdir/wuziqi/gomoku" <<'GAME'
#!/bin/sh
out=$LAUNCHER_OUT
pwd -P >"$out/cwd"
printf '%s\0' "$@" >"$out/argv"
if [ -r image/3.jpg ]; then echo yes; else echo no; fi >"$out/pictures"
if (mkdir -p txt/pvp && : >txt/pvp/1.txt) 2>/dev/null; then echo yes; else echo no; fi >"$out/records"
GAME
chmod +x "$prefix/$libexecdir/wuziqi/gomoku"
# The installed pictures' folder, as a package leaves it: a player may not write there.
chmod a-w "$prefix/$datadir/wuziqi"
pictures=$(cd "$prefix/$datadir/wuziqi" && pwd -P)

mkdir -p "$work/tmp" "$work/caller"
caller=$(cd "$work/caller" && pwd -P)
echo "h8" >"$caller/game.txt"
echo "i9" >"$caller/game.txt"$'\n'
ln -s game.txt "$caller/linked"
echo "a file" >"$work/afile"
[[ -e /.local ]] && rootlocal=yes || rootlocal=

# Runs the launcher from the caller's folder with only the environment given (NAME=VALUE words,
# then --, then the arguments), and reads what the stand-in wrote down.
run() {
  local env=() out=$work/out
  while [[ $1 != -- ]]; do env+=("$1"); shift; done
  shift
  rm -rf "$out"
  mkdir "$out"
  local status=0
  (cd "$caller" && exec env -i PATH="$PATH" TMPDIR="$work/tmp" LAUNCHER_OUT="$out" "${env[@]}" "$prefix/bin/wuziqi" "$@") \
    >"$out.stdout" 2>"$out.stderr" || status=$?
  argv=()
  [[ -f $out/argv ]] || { miss "the game was not started (status $status): $(cat "$out.stderr")"; return 1; }
  ((status == 0)) || miss "the launcher ended with status $status"
  cwd=$(cat "$out/cwd") found=$(cat "$out/pictures") recorded=$(cat "$out/records")
  mapfile -d '' -t argv <"$out/argv"
  [[ -s $out.stderr ]] && miss "the launcher said: $(cat "$out.stderr")"
  return 0
}
# The game started where it can find its pictures and keep its records.
kept() {
  [[ $cwd == "$1" ]] || miss "the game started in $cwd, not $1"
  [[ $found == yes ]] || miss "the game found no pictures in $cwd"
  [[ $recorded == yes ]] || miss "the game could not record in $cwd"
}
# The game started anyway, in a folder with its pictures where nothing can be recorded: its own
# box then tells the player. Without root, that is the installed pictures' folder; as root, who
# could write there, a folder of the launcher's own. Never a folder made under /.
unkept() {
  case $cwd in
    "$pictures" | "$work"/tmp/wuziqi.*) ;;
    *) miss "the game started in $cwd" ;;
  esac
  [[ $found == yes ]] || miss "the game found no pictures in $cwd"
  [[ $recorded == no ]] || miss "the game could record in $cwd"
  [[ ! -e $pictures/txt ]] || miss "something was written among the installed pictures"
  if [[ -z $rootlocal && -e /.local ]]; then
    miss "the launcher made /.local"
    rm -rf /.local  # it was not there before the test
  fi
}

name="XDG_DATA_HOME set"
run XDG_DATA_HOME="$work/xdg" HOME="$work/home1" -- && kept "$work/xdg/wuziqi"
[[ -e $work/home1 ]] && miss "the home folder was used as well"

name="no XDG_DATA_HOME: the home's data folder, with the games an earlier version kept"
mkdir -p "$work/home2/.local/share/gomoku/txt/pve"
echo "1 7 7 0" >"$work/home2/.local/share/gomoku/txt/pve/1.txt"
run HOME="$work/home2" -- && kept "$work/home2/.local/share/wuziqi"
[[ $(cat "$work/home2/.local/share/wuziqi/txt/pve/1.txt" 2>/dev/null) == "1 7 7 0" ]] ||
  miss "the earlier version's games did not come along"

name="a relative XDG_DATA_HOME does not count"
run XDG_DATA_HOME=xdg HOME="$work/home3" -- && kept "$work/home3/.local/share/wuziqi"
[[ ! -e $caller/xdg ]] || miss "a folder was made in the caller's folder"

name="no HOME, no XDG_DATA_HOME"
run -- && unkept

name="a relative HOME"
run HOME=home -- && unkept
[[ ! -e $caller/home ]] || miss "a folder was made in the caller's folder"

name="XDG_DATA_HOME naming a file"
run XDG_DATA_HOME="$work/afile" -- && unkept
[[ $(cat "$work/afile") == "a file" ]] || miss "the file was touched"

name="a home where nothing can be made, for any user"
run HOME=/proc -- && unkept

if [[ $(id -u) -ne 0 ]]; then
  name="a read-only home"
  mkdir -p "$work/readonly"
  chmod a-w "$work/readonly"
  run HOME="$work/readonly" -- && unkept
fi

name="a file's name with a trailing newline, relative to the caller's folder"
run HOME="$work/home1" -- "game.txt"$'\n' && [[ ${argv[0]} == "$caller/game.txt"$'\n' ]] ||
  miss "the game was given $(printf '%q' "${argv[0]-}")"

name="a link's name, kept as a name"
run HOME="$work/home1" -- linked && [[ ${argv[0]} == "$caller/linked" ]] ||
  miss "the game was given $(printf '%q' "${argv[0]-}")"

name="a whole path, a move string and what follows go as they are"
run HOME="$work/home1" -- "$caller/game.txt"$'\n' && [[ ${#argv[@]} -eq 1 && ${argv[0]} == "$caller/game.txt"$'\n' ]] ||
  miss "the game was given $(printf '%q ' "${argv[@]}")"
run HOME="$work/home1" -- h8i9 game.txt && [[ ${#argv[@]} -eq 2 && ${argv[0]} == h8i9 && ${argv[1]} == game.txt ]] ||
  miss "the game was given $(printf '%q ' "${argv[@]}")"

name="a file's name after no data folder"
run -- "game.txt"$'\n' && [[ ${argv[0]} == "$caller/game.txt"$'\n' ]] ||
  miss "the game was given $(printf '%q' "${argv[0]-}")"

if ((failures > 0)); then
  echo "launcher: $failures failures" >&2
  exit 1
fi
echo "launcher: every case passed"
