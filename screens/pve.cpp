// A person (white) against the machine (black), which opens on the centre by itself.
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

const char* const results[2] = {"机器胜", "人类胜"};
const char* const wins[2] = {"机器获胜", "人类获胜"};

// The cell judged every frame: the last stone placed, or the last cell clicked.
int judgedX, judgedY;
int placed;  // 1 in a frame in which a stone was placed: its record line is written

// At 入门 the machine chooses within the frame; at the engine's levels `win` stays -2 (board
// clicks are no moves) over the frames of its search, and the stone comes in the frame that finds
// the answer, by the same steps.
void machineMove()
{
    win = -2;
    int cell = -1;
    if (machineLevel[2] > 0 && !answer(2, machineLevel[2], cell)) {
        stayawake();
        return;
    }
    const bool done = machineLevel[2] > 0 ? machineStone(2, cell, judgedX, judgedY) : machineStone(2, judgedX, judgedY);
    win = 0;
    if (!done)
        return;
    player = 1;
    status("该人类了");
    ++step;
    placed = 1;
}

void personMove()
{
    int cx, cy;
    if (!boardCell(cx, cy))
        return;
    judgedX = cx;
    judgedY = cy;
    if (chessBord[judgedX][judgedY] != 0) {
        if (newPress())
            sayTaken(judgedX, judgedY);
        return;
    }
    place(1, judgedX, judgedY);
    player = 2;
    status("该机器了");
    ++step;
    placed = 1;
}

// The machine's opening alone is not worth a record: it is written, always at the centre, with
// the person's first answer.
void record()
{
    if (step == 2) {
        replaytext("开局后不能复盘");
        newRecord("pve", {{1, 7, 7, 0}, {step, judgedX, judgedY, win}});
    } else if (step >= 3) {
        appendRecord("pve", {step, judgedX, judgedY, win});
    }
}

}  // namespace

void pve()
{
    judgedX = judgedY = placed = 0;
    levelsFor("pve");
    openscreen("PVE", "人机对战", "该机器了", false);
    while (is_run()) {
        readmouse();
        gameCommands("pve");
        if (!played.empty() && chessBord[judgedX][judgedY] == 0)  // 悔棋 took the cell judged: judge the last stone
            judgedX = played.back().x, judgedY = played.back().y;
        if (gameWaiting()) {  // a game handed in opens on the two-player screen
            clearboard();
            return;
        }
        if (!restartOrBack())
            return;
        if (clicked(replayZone) && step <= 1)
            showReplay("pve", results);
        if (player % 2 == 0 && (win == 0 || win == -2))
            machineMove();
        else if (clicked(boardZone) && win == 0)
            personMove();
        else if (clicked(boardZone) && win > 0 && newPress())
            say(saidRefused, "棋局已结束");
        // Counted before it is judged, so the draw comes with the 224th stone.
        if (win == 0)
            judgeMove(judgedX, judgedY, wins);
        if (placed == 1)
            record();
        placed = 0;
        if (win != -1)
            printBord();
        delay_fps(180);
        showNotices();  // over the frame just shown: the stone that is not recorded is on the board
    }
    dropThinking();  // the window closed while the machine thought
}
