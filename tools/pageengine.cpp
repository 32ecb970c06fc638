// The engine for the page: a program of its own, which the page runs in a Web Worker
// (platform/web/engine.js starts it, engineworker.js speaks for it) once a level above 入门 is
// first wanted, so that its code is no part of the page's first download and its search never
// holds the page's frames. The page writes the board into engineBoard() and asks engineMove.
#include <memory>

#include "engine/levels.h"

namespace {
signed char board[15 * 15];  // the game's stone codes, cell code x + 15 y
}

extern "C" {
signed char* engineBoard() { return board; }

// The engine's cell code for `side` (1 white, 2 black) at `level` (1 to 4) on the board written
// into engineBoard(); -1 when no cell is empty.
int engineMove(int side, int level)
{
    auto p = std::make_unique<position>(15);  // too large for the worker's small stack
    for (int code = 0; code < 15 * 15; ++code)
        if (board[code] == 1 || board[code] == 2)
            p->make(p->index(code), board[code]);
    // The nodes set a level's strength; its time only caps it. The page's code reads about three
    // quarters of the desktop's nodes in the same time (大师: 370,000 of its 500,000 in 800 ms),
    // so its cap is half as long again, which keeps 大师 within the 2 s a move may take here.
    budget b = levelBudget(level);
    b.ms = b.ms * 3 / 2;
    return think(*p, side, b).cell;
}
}
