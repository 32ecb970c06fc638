#!/usr/bin/env bash
# Measures the Windows build's figures of the README under Wine on this machine: start to the
# title picture shown, and peak memory. Needs build-windows/ (scripts/windows.sh) and the Wine
# test packages. Wine's own start is kept out of the first figure by a running wineserver, not
# out of the second: Wine's libraries count in the process's memory.
set -euo pipefail
cd "$(dirname "$0")/.."
game=$(pwd)/${BUILD_DIR:-build-windows}/gomoku.exe
work=$(mktemp -d)
# The Wine server makes its socket's folder in TMPDIR: ours, so that it goes with the prefix.
export TMPDIR=$work WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
source tests/lib/display.sh
trap 'wineserver -k 2>/dev/null; kill $(jobs -p) 2>/dev/null || true; display_stop; rm -rf "$work"' EXIT
cp -r image "$work/"
DISPLAY= wineboot --init >/dev/null 2>&1
wineserver -w
wineserver -p
display_start
ref=$(convert image/3.jpg -format "%[fx:int(255*p{187,40}.luminance)]" info:)

echo "== Start to the title picture shown, under Wine (polled every few ms)"
times=()
for _ in 1 2 3 4 5; do
  start=$(date +%s.%N)
  (cd "$work" && exec wine "$game") & pid=$!
  while :; do
    window=$(xdotool search --name '^五子棋$' 2>/dev/null | head -n 1) || true
    if [[ -n $window ]]; then
      lum=$(import -window "$window" png:- 2>/dev/null | convert - -format "%[fx:int(255*p{187,40}.luminance)]" info: 2>/dev/null) || lum=-99
      (( lum - ref < 12 && ref - lum < 12 )) && break
    fi
  done
  shown=$(date +%s.%N)
  times+=("$(awk -v s="$start" -v e="$shown" 'BEGIN { printf "%.0f", (e - s) * 1000 }')")
  wmctrl -ic "$window"
  wait "$pid" || true
done
echo "  start to title shown: ${times[*]} ms"

echo "== Peak memory of the game, a player-versus-player screen included"
(cd "$work" && exec /usr/bin/time -f '%M' -o "$work/rss" wine "$game") & timed=$!
window=$(display_window '^五子棋$')
sleep 1
display_click "$window" 60 220
sleep 2
wmctrl -ic "$window"
wait "$timed" || true
echo "  peak memory of the game under Wine: $(( $(cat "$work/rss") / 1024 )) MB"
