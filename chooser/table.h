// The machine player's candidate table: one entry per cell, written by the scored stages.
#pragma once
#include <cstdint>

struct eplayer {
    int32_t px;     // column, -1 when cleared
    int32_t py;     // row, -1 when cleared
    int32_t score;  // positive for a candidate, 0 for none
};

extern eplayer ai[225];  // index = cell code
extern eplayer ait;      // best candidate of the latest selection scan

void clearai();
