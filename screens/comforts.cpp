#include "screens/comforts.h"

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "core/settings.h"
#include "core/state.h"
#include "platform/platform.h"
#include "screens/board.h"
#include "screens/gamescreen.h"
#include "screens/keyboard.h"
#include "screens/thinking.h"

namespace {

// The stones of the game in play in the order placed. A take-back empties the cells of the last
// ones, which then leave the list: the marks and numbers always follow the board.
std::vector<std::pair<int, int>> placed;

// What each cell shows over its tile, as last drawn on this window: -1 not known, 0 the tile alone.
int64_t drawn[15][15];
bool coordinatesShown;

// A red that stands out on the black stone, the white one and the wood, and a blue for the hint's
// empty cell that the wood's browns never come near.
constexpr color_t markRed = 0xE8261E, hintBlue = 0x1466E0, edgeInk = 0xC8BCA8;

int hinted = -1;     // the hint's cell code
int hintStones;      // the stones on the board when it came: another stone, or one fewer, ends it
bool asking;         // its search runs
int askedFor;        // the colour it is for
int waitingLevel[3] = {-1, -1, -1};  // chosen while that side's machine thought

void trim()
{
    while (!placed.empty() && chessBord[placed.back().first][placed.back().second] == 0)
        placed.pop_back();
}

void sayOnOff(const char* name, bool on) { say(saidAsked, "%s %s", name, on ? "开" : "关"); }

void toggle(bool& setting, const char* name)
{
    setting = !setting;
    saveSettings();
    sayOnOff(name, setting);
    redrawBoard();
}

void drawCoordinates()
{
    if (settings.coordinates) {
        // Columns over the board, in the black band under the title; rows at its right, short of
        // the buttons' column (x 450 on).
        setfont(12, 0, "宋体");
        setcolor(edgeInk);
        setbkmode(1);
        for (int c = 0; c < 15; ++c)
            rectprintf(62 + 25 * c + 9, 48, 16, 13, "%c", 'a' + c);
        for (int r = 0; r < 15; ++r)
            rectprintf(438, 62 + 25 * r + 6, 12, 13, "%d", 15 - r);
        coordinatesShown = true;
    } else if (coordinatesShown) {
        setfillcolor(BLACK);
        bar(62, 47, 437, 61);
        bar(437, 62, 450, 437);
        coordinatesShown = false;
    }
}

}  // namespace

void comfortStone(int x, int y)
{
    trim();
    placed.push_back({x, y});
    dropHint();
}

void forgetComforts()
{
    placed.clear();
    asking = false;
    hinted = -1;
}

bool comfortsWanted()
{
    if (settings.lastMove || settings.coordinates || settings.moveNumbers || hinted >= 0 || coordinatesShown)
        return true;
    for (const auto& column : drawn)
        for (int64_t d : column)
            if (d != 0 && d != -1)
                return true;
    return false;
}

void forgetDrawn(bool newScreen)
{
    for (auto& column : drawn)
        for (int64_t& d : column)
            d = -1;
    if (newScreen)
        coordinatesShown = false;  // the menu goes over the board only, never its labels
}

void printComforts()
{
    trim();
    int number[15][15] = {};
    for (size_t i = 0; i < placed.size(); ++i)
        number[placed[i].first][placed[i].second] = int(i) + 1;
    // A replay shows its own numbers, and no game's marks.
    const bool playing = win != -1;
    const int lastX = placed.empty() ? -1 : placed.back().first, lastY = placed.empty() ? -1 : placed.back().second;
    for (int x = 0; x < 15; ++x)
        for (int y = 0; y < 15; ++y) {
            const int code = chessBord[x][y];
            const bool last = playing && settings.lastMove && x == lastX && y == lastY && code != 0;
            const int n = playing && settings.moveNumbers && code != 0 ? number[x][y] : 0;
            const bool hint = playing && hinted == x + 15 * y && code == 0;
            const int64_t shows = last || n > 0 || hint ? int64_t(n) << 8 | last << 4 | hint << 5 | code : 0;
            if (shows == 0 && drawn[x][y] == 0) {
                putimage(62 + 25 * x, 62 + 25 * y, picture[code], SRCCOPY);  // as it always is
                continue;
            }
            if (drawn[x][y] == shows)
                continue;
            drawn[x][y] = shows;
            putimage(62 + 25 * x, 62 + 25 * y, picture[code], SRCCOPY);
            const int left = 62 + 25 * x, top = 62 + 25 * y;
            if (n > 0) {
                // As a replay numbers its stones, inside the tile: the last one's number in red.
                setfont(15, 0, "宋体");
                setcolor(last ? markRed : code == 2 ? WHITE : BLACK);
                setbkmode(1);
                rectprintf(left + 3, top + 3, 22, 15, "%d", n);
            } else if (last) {
                setfillcolor(markRed);
                bar(left + 9, top + 9, left + 16, top + 16);
            }
            if (hint) {
                setfillcolor(hintBlue);
                bar(left + 4, top + 4, left + 21, top + 6);
                bar(left + 4, top + 19, left + 21, top + 21);
                bar(left + 4, top + 6, left + 6, top + 19);
                bar(left + 19, top + 6, left + 21, top + 19);
            }
        }
    drawCoordinates();
}

void toggleLastMove() { toggle(settings.lastMove, "最后一手"); }
void toggleCoordinates() { toggle(settings.coordinates, "坐标"); }
void toggleMoveNumbers() { toggle(settings.moveNumbers, "手数"); }

void toggleSpeech()
{
    settings.speech = !settings.speech;
    speechWanted(settings.speech);
    saveSettings();
    sayOnOff("朗读", settings.speech);
}

// The screens' own copy of the engine's names (levels.h): the page's font holds the characters
// of the screens' texts, and the page has no engine to ask.
const char* levelText(int level)
{
    static const char* const names[] = {"入门", "初级", "中级", "高级", "大师"};
    return names[level < 0 ? 0 : level > 4 ? 4 : level];
}

bool levelsHere(const char* mode) { return engineHere() && std::strcmp(mode, "pvp") != 0; }

int levelOf(const char*, int side) { return waitingLevel[side] >= 0 ? waitingLevel[side] : machineLevel[side]; }

void nextLevel(const char* mode, int side)
{
    if (!levelsHere(mode))
        return;
    const int level = (levelOf(mode, side) + 1) % 5;
    if (std::strcmp(mode, "pve") == 0)
        settings.level = level;
    else if (side == 2)
        settings.blackLevel = level;
    else
        settings.whiteLevel = level;
    saveSettings();
    // A search under way finishes at the level it began with: the new one plays the next move.
    waitingLevel[side] = level;
    comfortsFrame();
    if (std::strcmp(mode, "pve") == 0)
        say(saidAsked, "难度 %s", levelText(level));
    else
        say(saidAsked, "%s难度 %s", stoneName(side), levelText(level));
}

bool canHint(const char* mode)
{
    const bool persons = std::strcmp(mode, "pvp") == 0 || (std::strcmp(mode, "pve") == 0 && player == 1);
    return engineHere() && persons && win == 0 && !thinking() && !asking;
}

void askHint(const char* mode)
{
    if (!canHint(mode))
        return;
    asking = true;
    askedFor = player;
    hinted = -1;
    comfortsFrame();
}

void comfortsFrame()
{
    if (!thinking())
        for (int side = 1; side <= 2; ++side)
            if (waitingLevel[side] >= 0) {
                machineLevel[side] = waitingLevel[side];
                waitingLevel[side] = -1;
            }
    if (hinted >= 0 && stonesOnBoard() != hintStones)
        hinted = -1;
    if (!asking)
        return;
    int cell = -1;
    if (!answer(askedFor, 4, cell)) {
        stayawake();
        return;
    }
    asking = false;
    if (cell < 0)
        return;
    hinted = cell;
    hintStones = stonesOnBoard();
    say(saidAsked, "提示：%s", cellName(cell % 15, cell / 15).c_str());
}

void dropHint()
{
    if (asking)
        dropThinking();
    asking = false;
    hinted = -1;
}

int hintCell() { return hinted; }
