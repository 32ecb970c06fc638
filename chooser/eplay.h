// The machine player.
#pragma once
#include "chooser/grid.h"

// The cell code (x + size * y) where the side `playe` (1 white, 2 black) should play on the
// board g after `step` moves; -1 when no cell is empty: -1 is never a move. Black's first move,
// at step 0, is the centre cell (size / 2, size / 2) without a look at the board.
int eplay(const grid& g, int playe, int step);

// The same on the game's board, chessBord, at the game's `step`: a cell code x + 15 * y.
int eplay(int playe);
