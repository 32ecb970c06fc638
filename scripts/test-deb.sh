#!/usr/bin/env bash
# Builds the .deb and tests it as a player gets it: installed with apt, started from the menu's
# command on a virtual display, a game of one stone played, and left through the title screen's
# exit zone; and shows that Debian's GNUstep gomoku game can be installed beside it. Afterwards it
# removes the package and whatever the package pulled in.
# Needs root or sudo; BUILD_DIR picks the build folder (default build-deb).
set -euo pipefail
cd "$(dirname "$0")/.."
# The virtual display and the menu entry's check; scripts/deb.sh installs the build's own.
scripts/deps.sh test-deb
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)

build=${BUILD_DIR:-build-deb}
# The package a user builds (scripts/deb.sh); a folder that is configured already (CI hands over
# the tests' build) is packaged as it is.
BUILD_DIR=$build bash scripts/deb.sh
deb=$(realpath "$build"/wuziqi_*.deb)

# The package is the machine's, not the checkout's: a second test of it (another checkout's suite)
# waits here until the first has removed it again, rather than take its package for the player's.
locks=${XDG_CACHE_HOME:-$HOME/.cache}/gomoku
mkdir -p "$locks"
exec 8>"$locks/.lock-deb"
flock -w 1200 8 || { echo "test-deb.sh: another test of the package held $locks/.lock-deb for 20 minutes" >&2; exit 1; }
if dpkg-query -W -f='${Status}' wuziqi 2>/dev/null | grep -q 'install ok installed'; then
  echo "wuziqi is installed on this machine already: the test would replace it, so it stops." >&2
  echo "Remove it first (sudo apt-get remove wuziqi; the records in ~/.local/share/wuziqi stay), then run the test again." >&2
  exit 1
fi

work=$(mktemp -d)
source tests/lib/display.sh
touch "$work/pulled"
cleanup() {
  local status=$?
  # The game turns SIGTERM into a quit request that a stuck game would never read.
  [[ -z "${game:-}" ]] || kill -KILL "$game" 2>/dev/null || true
  display_stop
  wait 2>/dev/null || true
  if dpkg-query -W -f='${Status}' wuziqi 2>/dev/null | grep -q 'ok installed'; then
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 purge -y -qq wuziqi >/dev/null
  fi
  # What the package pulled in goes with it, where it is still there only for the package's
  # sake (installed as a dependency): whatever was here before, and whatever another build
  # installed meanwhile, stays.
  local added
  added=$(apt-mark showauto 2>/dev/null | sort | comm -12 "$work/pulled" -)
  if [[ -n "$added" ]]; then
    # shellcheck disable=SC2086
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 purge -y -qq $added >/dev/null
  fi
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT

# Each case is named as it starts, and a failure names its case (tests/lib/check.sh) and keeps
# the screen.
source tests/lib/check.sh
step_now="the install"
fail_shows() {
  [[ -n "${DISPLAY:-}" ]] && import -display "$DISPLAY" -window root "$build/test-deb-screen.png" 2>/dev/null &&
    echo "the screen at the failure: $build/test-deb-screen.png"
}

install=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "$deb")
# What the install brings beside the package, as apt plans it.
pulled() { "${install[@]}" --simulate 2>/dev/null | awk '$1 == "Inst" && $2 != "wuziqi" { print $2 }' | sort >"$work/pulled"; }
# apt's account (debconf's notes among it) is shown only when the install fails.
{ pulled && "${install[@]}" >"$work/apt.log" 2>&1; } || { "${sudo[@]}" apt-get update -qq && pulled && "${install[@]}" >"$work/apt.log" 2>&1; } ||
  { cat "$work/apt.log" >&2; exit 1; }

step "what the package puts in place"
[[ $(command -v wuziqi) == /usr/bin/wuziqi ]] || fail "wuziqi is not on the PATH as /usr/bin/wuziqi"
desktop-file-validate /usr/share/applications/wuziqi.desktop || fail "the menu entry is not valid"
grep -qx 'Exec=wuziqi %f' /usr/share/applications/wuziqi.desktop || fail "the menu entry does not start wuziqi on the file it is given"
compgen -G '/usr/share/icons/hicolor/*/apps/wuziqi.png' >/dev/null || fail "no wuziqi icon in the hicolor theme"
# The game's own Chinese font comes with it, so the large Noto CJK fonts are only recommended.
[[ -s /usr/share/wuziqi/image/gomoku-cjk.otf ]] || fail "the game's own font is not installed"
depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends != *fonts-noto-cjk* ]] || fail "the package still depends on fonts-noto-cjk: $depends"
[[ $(dpkg-deb -f "$deb" Recommends) == *fonts-noto-cjk* ]] || fail "the package does not recommend fonts-noto-cjk"
answers=$(printf 'START 15\r\nBEGIN\r\nEND\r\n' | timeout 10 pbrain-gomoku)
[[ $answers == $'OK\n7,7' ]] || fail "pbrain-gomoku answered: $answers"

step "Debian's gomoku.app beside it"
# Debian's GNUstep game, gomoku.app, declares a conflict with any package called gomoku: beside
# this one it installs without removing anything.
apt-cache show gomoku.app >/dev/null 2>&1 || "${sudo[@]}" apt-get update -qq
beside=$(apt-get install --simulate gomoku.app 2>&1) || fail "gomoku.app cannot be installed beside wuziqi: $beside"
grep -q '^Inst gomoku.app ' <<<"$beside" || fail "installing gomoku.app would not install it: $beside"
! grep -q '^Remv ' <<<"$beside" || fail "installing gomoku.app would remove: $(grep '^Remv ' <<<"$beside")"
echo "ok: gomoku.app installs beside wuziqi"

# A display of our own, with a window manager as on a desktop.
display_start 1024x768x24

titlePicture=/usr/share/wuziqi/image/3.jpg
game=  # pid of the running game
# The id of the game's window once it is w x h and, when a picture is given, shows that picture
# (so the game found its pictures, not just opened a window).
window() {
  local w=$1 h=$2 picture=${3:-} id
  # Patient: the machine may be busy building or testing something else.
  for _ in $(seq 300); do
    for id in $(xdotool search --onlyvisible --pid "$game" 2>/dev/null); do
      xdotool getwindowgeometry "$id" 2>/dev/null | grep -q "Geometry: ${w}x${h}\$" || continue
      [[ -z "$picture" ]] && { echo "$id"; return; }
      import -window "$id" "$work/shot.png" 2>/dev/null || continue
      # compare prints the difference as "absolute (relative)", and fails when they differ at all.
      compare -metric RMSE "$work/shot.png" "$picture" null: 2>&1 |
        awk -F'[()]' '{ exit !($2 != "" && $2 < 0.05) }' && { echo "$id"; return; }
    done
    sleep 0.1
  done
  kill -0 "$game" 2>/dev/null || fail "the game ended before showing a ${w}x${h} window"
  fail "no ${w}x${h} window of the game${picture:+ showing $picture}; its windows:" \
    "$(for id in $(xdotool search --pid "$game" 2>/dev/null); do xdotool getwindowgeometry "$id"; done)"
}
finished() {
  display_finished "$game" "the game" || fail "after the exit click"
}

step "XDG_DATA_HOME set: a stone recorded in the player's data folder there"
# One black stone in player versus player, back to the title, exit:
# the record must be in the player's data folder.
data=$work/xdg/wuziqi
(cd / && exec env XDG_DATA_HOME="$work/xdg" HOME="$work/home1" wuziqi) &
game=$!
title=$(window 375 375 "$titlePicture")
display_click "$title" 60 220                         # player versus player
board=$(window 499 499)
# The game screen drawn (its status box, white), so it reads the click.
display_await_shows "$board" 320 490 255 || fail "the game screen is not drawn"
display_click "$board" 200 150                        # cell (5, 3)
recorded() { [[ "$(head -n1 "$data/txt/pvp/1.txt" 2>/dev/null)" == "1 5 3 0" ]]; }
display_until "$display_patience" recorded || fail "no record of the stone in $data/txt/pvp/1.txt"
display_click "$board" 470 480                        # back
title=$(window 375 375 "$titlePicture")
display_click "$title" 320 350                        # exit
finished
[[ -r "$data/image/3.jpg" ]] || fail "the pictures are not reachable from $data"
[[ "$(head -n1 "$data/txt/pvp/1.txt" 2>/dev/null)" == "1 5 3 0" ]] ||
  fail "no record of the stone in $data/txt/pvp/1.txt"
echo "ok: XDG_DATA_HOME: one stone recorded in $data, exit status 0"

step "no XDG_DATA_HOME: the data folder in the home, with the games an earlier version kept"
# The data folder is ~/.local/share/wuziqi, and the games kept in
# ~/.local/share/gomoku come along. Straight to the exit zone.
data=$work/home2/.local/share/wuziqi
mkdir -p "$work/home2/.local/share/gomoku/txt/pve"
echo "1 7 7 0" >"$work/home2/.local/share/gomoku/txt/pve/1.txt"
(cd / && exec env -u XDG_DATA_HOME HOME="$work/home2" wuziqi) &
game=$!
title=$(window 375 375 "$titlePicture")
display_click "$title" 320 350
finished
[[ -d "$data" && -r "$data/image/3.jpg" ]] || fail "no data folder with pictures at $data"
[[ "$(cat "$data/txt/pve/1.txt" 2>/dev/null)" == "1 7 7 0" ]] || fail "the earlier folder's games did not come along"
echo "ok: no XDG_DATA_HOME: data folder $data, exit status 0"

step "no HOME: the game starts all the same, records nothing and says so in its box"
# No data folder can be made: the launcher starts the game where it can record nothing (never
# under /), and the game tells the player at the first stone, then plays on.
[[ -e /.local ]] && rootlocal=yes || rootlocal=
(cd / && exec env -u HOME -u XDG_DATA_HOME TMPDIR="$work" wuziqi 2>"$work/nohome.err") &
game=$!
title=$(window 375 375 "$titlePicture")
display_click "$title" 60 220                         # player versus player
board=$(window 499 499)
display_await_shows "$board" 320 490 255 || fail "the game screen is not drawn"
display_click "$board" 200 150                        # cell (5, 3)
# The box: a window named 五子棋 that is not the game's own (which reads PVP now). 确定 lies in
# the middle of its last 54 pixels.
box=$(display_window '^五子棋$' "$board") || fail "no box saying that the game is not recorded"
read -r _ height < <(display_size "$box")
display_click "$box" 190 $((height - 37))
display_gone "$box" || fail "the box stays open after 确定"
display_click "$board" 225 150                        # the game plays on: cell (6, 3)
display_click "$board" 470 480                        # back
title=$(window 375 375 "$titlePicture")
display_click "$title" 320 350                        # exit
finished
[[ -n $rootlocal || ! -e /.local ]] || fail "the launcher made /.local"
[[ ! -e /usr/share/wuziqi/txt ]] || fail "records were written among the installed files"
! grep -q mkdir "$work/nohome.err" || fail "the launcher said: $(cat "$work/nohome.err")"
echo "ok: no HOME: the game played on, unrecorded, said so, exit status 0"
echo "deb test passed"
