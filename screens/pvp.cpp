// Two people at one mouse: black first, a stone per click on an empty cell.
#include "core/records.h"
#include "core/state.h"
#include "screens/board.h"
#include "screens/commands.h"
#include "screens/gamescreen.h"
#include "screens/keeping.h"
#include "screens/keyboard.h"
#include "screens/modes.h"
#include "screens/travel.h"

namespace {

const char* const results[2] = {"黑棋胜", "白棋胜"};
const char* const wins[2] = {"黑棋获胜", "白棋获胜"};

void move()
{
    int x, y;
    if (!boardCell(x, y))
        return;
    if (chessBord[x][y] != 0) {
        if (newPress())
            sayTaken(x, y);
        return;
    }
    place(player, x, y);
    player = player == 1 ? 2 : 1;
    status(player == 1 ? "该白棋了" : "该黑棋了");
    // Judged before the move is counted, so the draw comes with the 225th stone.
    judgeMove(x, y, wins);
    ++step;
    if (step == 1) {
        replaytext("开局后不能复盘");
        newRecord("pvp", {{step, x, y, win}});
    } else {
        appendRecord("pvp", {step, x, y, win});
    }
}

}  // namespace

void pvp()
{
    openscreen("PVP", "人人对战", "该黑棋了", false);
    while (is_run()) {
        readmouse();
        gameCommands("pvp");
        // A game handed in (command line, a drop, a paste) is shown here, in place of any other.
        if (gameWaiting())
            showWaiting();
        if (!restartOrBack())
            return;
        if (clicked(replayZone) && step == 0)
            showReplay("pvp", results);
        if (clicked(boardZone) && win == 0)
            move();
        else if (clicked(boardZone) && win > 0 && newPress())
            say(saidRefused, "棋局已结束");
        if (win != -1)
            printBord();
        delay_fps(180);
        showNotices();  // over the frame just shown: the stone that is not recorded is on the board
    }
}
