#!/usr/bin/env bash
# Measures the Windows build's figures of the README under Wine on this machine: start to the
# title picture shown, and peak memory. Needs build-windows/ (scripts/windows.sh) and the Wine
# test packages. Wine's own start is kept out of the first figure by a running wineserver, not
# out of the second: Wine's libraries count in the process's memory.
set -euo pipefail
cd "$(dirname "$0")/.."
game=$(pwd)/${BUILD_DIR:-build-windows}/gomoku.exe
work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
trap 'wineserver -k 2>/dev/null; kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
cp -r image "$work/"
DISPLAY= wineboot --init >/dev/null 2>&1
wineserver -w
wineserver -p
exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
read -r display <&3
export DISPLAY=:$display
openbox >/dev/null 2>&1 &
for _ in $(seq 100); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done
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
for _ in $(seq 100); do window=$(xdotool search --name '^五子棋$' 2>/dev/null | head -n 1) && [[ -n $window ]] && break; sleep 0.1; done
sleep 1
ox=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $4}')
oy=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $4}')
xdotool mousemove $((ox + 60)) $((oy + 220)) mousedown 1 sleep 0.08 mouseup 1
sleep 2
wmctrl -ic "$window"
wait "$timed" || true
echo "  peak memory of the game under Wine: $(( $(cat "$work/rss") / 1024 )) MB"
