# What the Windows cases under Wine share (tests/windows-*.sh), sourced after check.sh and
# display.sh: the game's title picture, clicks at the drawing's pixels of the window in $window,
# the title awaited, a record's text. The Wine prefix and the display are test-windows.sh's.
title_ref=$(display_picture "$(dirname "${BASH_SOURCE[0]}")/../../image/3.jpg" 187 40)
appdata=$(winepath -u "$(wine cmd /c echo %APPDATA% | tr -d '\r')")
record=$appdata/gomoku/txt/pvp/1.txt  # the two-player game's newest record in %APPDATA%
click() { display_click "$window" "$1" "$2"; }
# The title drawn, at the display's scale: the game reads its clicks from then on.
titled() { display_await_shows "$window" 187 40 "$title_ref" "${1:-1}" || fail "the title is not drawn"; }
# The record reads as given, once the game has written it.
reads() { [[ $(display_text "$1") == "$2" ]]; }
