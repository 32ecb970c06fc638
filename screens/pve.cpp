// A person (white) against the machine (black), which opens on the centre by itself.
#include "core/records.h"
#include "core/state.h"
#include "screens/board.h"
#include "screens/gamescreen.h"
#include "screens/modes.h"

namespace {

const char* const results[2] = {"机器胜", "人类胜"};
const char* const wins[2] = {"机器获胜", "人类获胜"};

// The cell judged every frame (the last stone placed or the last cell clicked), and whether a
// stone was placed in this frame.
int x, y, a;

void machineMove()
{
    win = -2;
    const bool placed = machineStone(2, x, y);
    win = 0;
    if (!placed)
        return;
    player = 1;
    status("该人类了");
    ++step;
    a = 1;
}

void personMove()
{
    int cx, cy;
    if (!boardCell(cx, cy))
        return;
    x = cx;
    y = cy;
    if (chessBord[x][y] != 0)
        return;
    chessBord[x][y] = 1;
    player = 2;
    status("该机器了");
    ++step;
    a = 1;
}

// The machine's opening alone is not worth a record: it is written, always at the centre, with
// the person's first answer.
void record()
{
    if (step == 2) {
        replaytext("开局后不能复盘");
        startRecord("pve", {{1, 7, 7, 0}, {step, x, y, win}});
    } else if (step >= 3) {
        appendRecord("pve", {step, x, y, win});
    }
}

}  // namespace

void pve()
{
    x = y = a = 0;
    openscreen("PVE", "人机对战", "该机器了", false);
    while (is_run()) {
        readmouse();
        if (!restartOrBack())
            return;
        if (clicked(replayZone) && step <= 1)
            showReplay("pve", results);
        if (player % 2 == 0 && win == 0)
            machineMove();
        else if (clicked(boardZone) && win == 0)
            personMove();
        // Counted before it is judged, so the draw comes with the 224th stone.
        if (win == 0)
            judgeMove(x, y, wins);
        if (a == 1)
            record();
        a = 0;
        if (win != -1)
            printBord();
        delay_fps(180);
    }
}
