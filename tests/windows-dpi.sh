#!/usr/bin/env bash
# The game at 100 % and 200 %: at the display's density, sharp, its clicks on their cells.
# Run by scripts/test-windows.sh in its Wine prefix (WINEPREFIX) on its display.
# Usage: windows-dpi.sh path/to/build-windows WORK
set -euo pipefail
source "$(dirname "$0")/lib/wine.sh"  # with check.sh and display.sh
build=$1 work=$2
step "at 100 % and 200 %: the game at the display's density, sharp, clicks on their cells"
# The share of soft pixels among the inked ones of a game screen's heading (white on black): a
# picture stretched keeps its share at twice the size, text drawn at that size has edges a pixel
# wide and about half the share.
soft() {  # screenshot, scale
  convert "$1" -crop $((200 * $2))x$((36 * $2))+$((180 * $2))+$((10 * $2)) -colorspace Gray -depth 8 gray:- |
    od -An -tu1 -v | awk '{for (i = 1; i <= NF; ++i) if ($i > 24) {++ink; if ($i < 200) ++s}}
                          END {printf "%d", 1000 * s / (ink ? ink : 1)}'
}
width() { display_size "$window" | cut -d' ' -f1; }
wide() { [[ $(width) -eq $1 ]]; }
at_dpi() {  # dots an inch, then the scale the game should take
  local dpi=$1 s=$2 dir=$work/dpi$1 game
  game=$(realpath "$build/gomoku.exe")
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  wineserver -w
  mkdir -p "$dir"
  (cd "$dir" && exec wine "$game" 2>"$dir/stderr") & game_pid=$!
  window=$(display_window '^五子棋$') || fail "$dpi dpi: no title window"
  display_until "$display_patience" wide $((375 * s)) || fail "$dpi dpi: a title window $(width) pixels wide"
  titled "$s"
  click $((60 * s)) $((220 * s))
  display_until "$display_patience" wide $((499 * s)) || fail "$dpi dpi: a game window $(width) pixels wide"
  # The game screen drawn: its status box, white.
  display_await_shows "$window" 320 490 255 "$s" || fail "$dpi dpi: the game screen is not drawn"
  for c in "3 3" "4 4"; do
    set -- $c
    click $(((62 + 25 * $1 + 12) * s)) $(((62 + 25 * $2 + 12) * s))
  done
  display_until "$display_patience" reads "$dir/txt/pvp/1.txt" $'1 3 3 0\n2 4 4 0' ||
    fail "$dpi dpi: the record reads $(cat "$dir/txt/pvp/1.txt")"
  display_shot "$window" "$dir/shot.png"
  wmctrl -ic "$window"
  display_ended "$game_pid" || true
  wait "$game_pid" || true
}
at_dpi 96 1
one=$(soft "$work/dpi96/shot.png" 1)
at_dpi 192 2
two=$(soft "$work/dpi192/shot.png" 2)
convert "$work/dpi96/shot.png" -filter Triangle -resize 200% "$work/stretched.png"
stretched=$(soft "$work/stretched.png" 2)
echo "soft pixels of the heading's ink, per thousand: 100 % $one, 200 % $two, 100 % stretched to 200 % $stretched"
(( two * 10 < stretched * 7 )) || fail "at 200 % the heading is as soft as a stretched picture ($two against $stretched)"
cp "$work/dpi192/shot.png" "${WINE_DPI_SHOT:-/dev/null}"
