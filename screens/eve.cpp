// The machine plays both sides, one stone per click on the status box once started.
#include "core/records.h"
#include "core/state.h"
#include "screens/board.h"
#include "screens/commands.h"
#include "screens/gamescreen.h"
#include "screens/keeping.h"
#include "screens/keyboard.h"
#include "screens/modes.h"
#include "screens/thinking.h"
#include "screens/travel.h"

namespace {

const char* const results[2] = {"黑棋胜", "白棋胜"};
const char* const wins[2] = {"黑棋获胜", "白棋获胜"};

int lastX, lastY;  // the cell of the last stone placed
int started;       // 1 from the start button until a game ends; a restart keeps it

// At the engine's levels a click asks for the move, which comes in the frame that finds the
// search's answer, pressed or not.
void nextMove()
{
    const int side = player % 2 == 0 ? 2 : 1, level = machineLevel[side];
    int cell = -1;
    if (level > 0 && !answer(side, level, cell)) {
        stayawake();
        return;
    }
    if (!(level > 0 ? machineStone(side, cell, lastX, lastY) : machineStone(side, lastX, lastY)))
        return;
    if (clicked(nextZone) && !newPress())
        sayPassing(saidStone);  // the press held on plays a stone a frame: each said, the next may cut it
    player = side == 2 ? 1 : 2;
    ++step;
    judgeMove(lastX, lastY, wins);
    if (win != 0)
        started = 0;
    if (step == 1)
        newRecord("eve", {{step, lastX, lastY, win}});
    else
        appendRecord("eve", {step, lastX, lastY, win});
    printBord();
}

// Refused while stones are on the board: a count started again under a half-played game would
// begin a new record in mid-game.
void start()
{
    if (stonesOnBoard() != 0)
        return;
    step = 0;
    win = 0;
    status("点此继续");
    started = 1;
    replaytext("开局后不能复盘");
    keysTo("点此继续");  // Enter again plays on, as the status box now asks
}

}  // namespace

void eve()
{
    lastX = lastY = started = 0;
    levelsFor("eve");
    openscreen("EVE", "机机对战", "该黑棋了", true);
    while (is_run()) {
        readmouse();
        gameCommands("eve");
        if (win == 0 && step > 0)
            started = 1;  // a game 悔棋 opened again plays on
        if (gameWaiting()) {  // a game handed in opens on the two-player screen
            clearboard();
            return;
        }
        if (!restartOrBack())
            return;
        if ((clicked(startZone) || clicked(nextZone)) && win > 0 && newPress())
            say(saidRefused, "棋局已结束");
        if ((clicked(nextZone) || thinking()) && started == 1 && win == 0)
            nextMove();
        if (clicked(startZone) && win == 0)
            start();
        if (clicked(replayZone) && step == 0)
            showReplay("eve", results);
        delay_fps(20);
        showNotices();  // over the frame just shown: the stone that is not recorded is on the board
    }
    dropThinking();  // the window closed while the machine thought
}
