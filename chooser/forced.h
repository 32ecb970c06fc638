// The forced moves: complete a five or block one, extend an open three or block one. Each
// returns the first matching cell in scan order, or -1 when nothing matches.
#pragma once
#include "chooser/runscan.h"

// A cell where a stone of c completes a line of five or more: stage 1 with c the machine's own
// colour, stage 2 with the opponent's.
int fiveMove(const grid& g, const stones& all, int c);

// A cell that turns an open or split three of c into four in a row: stage 3 with c the machine's
// own colour, stage 4 with the opponent's. An open three's two ends are decided by choose.
int threeMove(const grid& g, const stones& all, int c);
