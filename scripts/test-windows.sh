#!/usr/bin/env bash
# The Windows build under Wine, in a throw-away Wine prefix with no Chinese fonts: the window
# layer's and screens' headless tests, the whole game played in a real window by clicks and by
# keys, the analyser's answers against the Linux build's, and the installer: a silent install,
# the installed game started from its shortcut's target, a stone played and its record in the
# user's %APPDATA%, and a silent uninstall that leaves the records; then the portable game in a
# folder it cannot write (its records in %APPDATA%), a second copy beside it and a copy after a
# crash; the same for a user named 张三, whose name the code page cannot write, with the game's
# own message boxes (tests/windows-user.sh); what the game says, through stand-ins for UI
# Automation and SAPI (tests/speech-windows.sh). The one runner of the Windows cases: each is a named
# script under tests/ (windows-analyse.sh, windows-install.sh, windows-copies.sh,
# windows-user.sh, windows-dpi.sh, speech-windows.sh, and the desktop's own e2e scripts run under
# Wine).
set -euo pipefail
cd "$(dirname "$0")/.."
# googletest: its sources, built for Windows; g++: the Linux analyser the answers are checked against.
scripts/deps.sh test-windows
build=${BUILD_DIR:-build-windows}
BUILD_DIR=$build bash scripts/windows.sh -DBUILD_TESTING=ON
linux=${LINUX_BUILD_DIR:-build}
if [[ ! -x $linux/gomoku-analyse ]]; then
  cmake --preset default -B "$linux" -DGOMOKU_GAME=OFF -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$linux" --target gomoku-analyse -j"$(nproc)" >/dev/null
fi

work=$(mktemp -d)
source tests/lib/check.sh
source tests/lib/display.sh
source tests/lib/wineprefix.sh
cleanup() {
  wine_prefix_stop
  display_stop
  rm -rf "$work"
}
trap cleanup EXIT

step "a Wine prefix"
wine_prefix "$work"
ls "$WINEPREFIX/drive_c/windows/Fonts" | grep -qiE 'simsun|simyou|msyh|noto.*cjk' && fail "the prefix has Chinese fonts"

step "headless tests"
# The game's own font beside the test programs, as it lies beside the game: the prefix has none.
cp -r "$build/image" "$build/tests/"
for t in test_platform test_screens; do
  (cd "$build/tests" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy GOMOKU_SOAK_GAMES=${GOMOKU_SOAK_GAMES:-300} \
    wine ./$t.exe --gtest_brief=1) || fail "$t"
done

step "the faces the screens ask for, when Windows has them"
# Stand-ins under the file names of Windows' own SimSun and YouYuan, taken out again for the rest.
fonts=$WINEPREFIX/drive_c/windows/Fonts
cp /usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc "$fonts/simsun.ttc"
cp /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc "$fonts/SIMYOU.TTF"
(cd "$build/tests" && SDL_VIDEODRIVER=dummy wine ./test_platform.exe --gtest_filter='Text.*Faces*' --gtest_brief=1) ||
  fail "the Windows faces"
rm "$fonts/simsun.ttc" "$fonts/SIMYOU.TTF"

step "the game in a window"
GOMOKU_RUNNER=wine bash tests/e2e.sh "$build/gomoku.exe" 1

step "the game by keys alone"
GOMOKU_RUNNER=wine bash tests/e2e-keys.sh "$build/gomoku.exe"

step "speech by keys: UI Automation's notifications and SAPI's voice, recorded by stand-ins"
bash tests/speech-windows.sh "$build"

step "a game named on the command line, pasted and copied"
GOMOKU_RUNNER=wine bash tests/open-game.sh "$build/gomoku.exe"

step "the window closed while each of the game's boxes shows, the game's own and Windows'"
GOMOKU_RUNNER=wine bash tests/close-box.sh "$build/gomoku.exe"

step "the menu in a window: a right click on a game screen opens it, and on the title nothing"
GOMOKU_RUNNER=wine bash tests/menu.sh "$build/gomoku.exe"

step "the machine thinking at 大师 in a window: exposed, moved, 重玩, 退出 and closed meanwhile"
GOMOKU_RUNNER=wine bash tests/levels.sh "$build/gomoku.exe"

step "悔棋 by Ctrl+Z in a window: the board and the record files as before the stones"
GOMOKU_RUNNER=wine bash tests/takeback.sh "$build/gomoku.exe"
step "the player's settings in %APPDATA%: a file of garbage, a folder in its place, a level kept"
GOMOKU_RUNNER=wine bash tests/settings.sh "$build/gomoku.exe"

step "the analyser's answers"
bash tests/windows-analyse.sh "$build/gomoku-analyse.exe" "$linux/gomoku-analyse"

step "the brain and the analyser read their input as bytes"
GOMOKU_RUNNER=wine bash tests/binary-stdin.sh "$build/pbrain-gomoku.exe" "$build/gomoku-analyse.exe"

step "the game converter"
GOMOKU_RUNNER=wine bash tests/record-tool.sh "$build/gomoku-record.exe"

# A display of our own for the installer and the installed game.
display_start

step "the installer"
bash tests/windows-install.sh "$build" "$work"
step "records where the game's folder cannot be written, and one copy of the game at a time"
bash tests/windows-copies.sh "$build" "$work"

step "a user named 张三, outside the code page: the records in %APPDATA%, the game's own boxes"
bash tests/windows-user.sh "$(ls "$build"/gomoku-*-win64.zip)"

step "at 100 % and 200 %: the game at the display's density, sharp, clicks on their cells"
bash tests/windows-dpi.sh "$build" "$work"
echo "Windows build under Wine: passed"
