# What the Windows cases under Wine share (tests/windows-*.sh), check.sh and display.sh with it:
# the game's title picture, clicks at the drawing's pixels of the window in $window,
# the title awaited, a record's text. The Wine prefix and the display are test-windows.sh's.
source "$(dirname "${BASH_SOURCE[0]}")/check.sh"
source "$(dirname "${BASH_SOURCE[0]}")/display.sh"
title_ref=$(display_picture "$(dirname "${BASH_SOURCE[0]}")/../../image/3.jpg" 187 40)
appdata=$(winepath -u "$(wine cmd /c echo %APPDATA% | tr -d '\r')")
record=$appdata/gomoku/txt/pvp/1.txt  # the two-player game's newest record in %APPDATA%
click() { display_click "$window" "$1" "$2"; }
# The title drawn, at the display's scale: the game reads its clicks from then on.
titled() { display_await_shows "$window" 187 40 "$title_ref" "${1:-1}" || fail "the title is not drawn"; }
# The record reads as given, once the game has written it.
reads() { [[ $(display_text "$1") == "$2" ]]; }
# The game just started: its title window found, and the two-player screen opened from it.
two_player() {
  window=$(display_window '^五子棋$') || fail "no title window"
  titled
  click 60 220
  display_expect_caption "$window" PVP || fail "no two-player screen"
}
