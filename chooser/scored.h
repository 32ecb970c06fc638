// The scored stages: each fills the cleared candidate table and ends with the selection scan,
// returning its cell code or -1 when it found no candidate. Then the last fallback.
#pragma once
#include "chooser/runscan.h"

// Stage 5: the open end of each closed three of op whose line has room, scored 1000.
int closedThrees(const grid& g, const stones& all, int op);

// Stage 6: the ends of playe's runs of one, two or three that have room, scored by the run's
// shape plus the room on its line. A later write into a cell replaces an earlier one.
int ownRuns(const grid& g, const stones& all, int playe);

// Stage 7: each empty cell on five or more empty cells in a row, scored by those stretches.
int openSpace(const grid& g);

// An empty cell picked at random in scan order; 0 when no cell is empty.
int lastFallback(const grid& g);
