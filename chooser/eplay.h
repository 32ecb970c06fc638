// The machine player.
#pragma once

// The cell code (x + 15 * y) where the side `playe` (1 white, 2 black) should play, from the
// board and `step`; the board is only read. -1 when no cell is empty: -1 is never a move.
// Black's first move, at step 0, is the centre (112) without a look at the board.
int eplay(int playe);
