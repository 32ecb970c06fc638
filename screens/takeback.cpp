#include "screens/takeback.h"

#include <string>
#include <string_view>

#include "core/records.h"
#include "core/state.h"
#include "screens/board.h"
#include "screens/gamescreen.h"
#include "screens/keyboard.h"
#include "screens/thinking.h"
#include "screens/travel.h"

namespace {

bool againstMachine(const char* mode) { return std::string_view(mode) == "pve"; }

// The stones one take-back takes now. Against the machine: back to the person's last stone
// (white), the machine's answer after it with it, so that the person moves again on the position
// they moved on; the machine's opening stone stays.
int stonesToTake(const char* mode)
{
    const int stones = int(played.size());
    if (!againstMachine(mode))
        return stones > 0 ? 1 : 0;
    for (int i = stones - 1; i >= 1; --i)
        if (chessBord[played[i].x][played[i].y] == 1)
            return stones - i;
    return 0;
}

}  // namespace

bool canTakeBack(const char* mode)
{
    if (win < 0 || thinking())
        return false;  // a replay on show, or the machine choosing
    if (againstMachine(mode) && win == 0 && player != 1)
        return false;  // the machine's turn: its answer comes first
    return stonesToTake(mode) > 0;
}

void takeBack(const char* mode)
{
    std::string said = "悔棋：";
    for (int n = stonesToTake(mode); n > 0; --n) {
        const playedstone last = played.back();
        said += std::string(said.ends_with("：") ? "" : "，") + "拿回" + stoneName(chessBord[last.x][last.y]) + " " +
                cellName(last.x, last.y);
        takeStone();
    }
    takeBackRecord(mode, step);
    // The game on show, for a link or a move string, is the game as it stands again.
    forgetShown();
    for (const playedstone& p : played)
        shownMove(p.x, p.y);
    printBord();
    const std::string_view m = mode;
    if (m == "pvp")
        status(player == 1 ? "该白棋了" : "该黑棋了");
    else if (m == "pve")
        status("该人类了");
    else
        status("点此继续");
    // Back before the game's first stone (against the machine, the person's), a replay may be
    // asked for again.
    if (step == (againstMachine(mode) ? 1 : 0) && m != "eve")
        replayhint();
    say(saidStone, "%s", said.c_str());
}
