#include "screens/keyboard.h"

#include <cstring>

#include "core/forms.h"
#include "core/state.h"
#include "screens/travel.h"

namespace {
// The screen's own lists, which last as long as the screen.
const keystop* stops;
const char* const* names;
int count, escape;
keyplace said;  // the place last said
bool fresh;     // said in this frame, before the frame's moves: a stone placed there is said with it

void sayPlace(const keyplace& at)
{
    if (names[at.stop]) {
        say(saidFocus, "%s", names[at.stop]);
    } else {
        const int code = chessBord[at.col][at.row];
        say(saidFocus, "%s %s", cellName(at.col, at.row).c_str(), code == 0 ? "空" : stoneName(code));
    }
}
}  // namespace

void keyplaces(const keystop* list, const char* const* placeNames, int n, int first, int esc)
{
    stops = list;
    names = placeNames;
    count = n;
    escape = esc;
    keystops(stops, n, first, esc);
    said = {-1, 0, 0};
}

void keysTo(const char* name)
{
    for (int i = 0; i < count; ++i)
        if (names[i] && std::strcmp(names[i], name) == 0)
            keystops(stops, count, i, escape);
}

void sayFocus()
{
    fresh = false;
    if (keyedge())
        say(saidRefused, "超出棋盘");
    const keyplace now = keyfocus();
    if (now.stop == said.stop && now.col == said.col && now.row == said.row)
        return;
    said = now;
    if (now.stop < 0)
        return;
    sayPlace(now);
    fresh = true;
}

// The names the move strings use, so that what is said is what a player would send.
std::string cellName(int x, int y) { return cellText(x, y); }

const char* stoneName(int code) { return code == 2 ? "黑棋" : "白棋"; }

// The machine's opening lands under the keys as they arrive: the cell is said as it now is.
void sayStone(int side, int x, int y)
{
    say(saidStone, "%s %s", stoneName(side), cellName(x, y).c_str());
    if (fresh && !names[said.stop] && said.col == x && said.row == y)
        sayPlace(said);
}

void sayTaken(int x, int y) { say(saidRefused, "%s 已有%s", cellName(x, y).c_str(), stoneName(chessBord[x][y])); }

void sayTurn(const std::string& status)
{
    const auto moves = shownMoves();
    if (moves.empty()) {
        say(saidAsked, "%s", status.c_str());
        return;
    }
    const auto [x, y] = moves.back();
    say(saidAsked, "%s。上一步 %s %s", status.c_str(), stoneName(chessBord[x][y]), cellName(x, y).c_str());
}

// As a replay says its numbered stones.
void sayBoard()
{
    std::string list;
    int n = 0;
    for (const auto [x, y] : shownMoves())
        list += (list.empty() ? "" : "，") + std::to_string(++n) + " " + stoneName(chessBord[x][y]) + " " + cellName(x, y);
    say(saidAsked, "%s", list.empty() ? "棋盘是空的" : list.c_str());
}
