// The machine player's candidate table: one entry per cell, written by the scored stages.
#pragma once
#include <cstdint>

struct eplayer {
    int32_t px;     // column, -1 when cleared
    int32_t py;     // row, -1 when cleared
    int32_t score;  // positive for a candidate, 0 for none
};

// Enough entries for the largest board, 22 x 22; a board of size n uses the first n * n.
extern eplayer ai[22 * 22];  // index = cell code
extern eplayer ait;          // best candidate of the latest selection scan

void clearai();
