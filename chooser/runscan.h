// The run scan: the unbroken runs through one stone along the four lines, and the empty cells
// just beyond their ends.
#pragma once
#include "chooser/grid.h"

struct runs {
    // Run lengths by line, the scanned stone included: lr (x fixed), ud (y fixed), ld, lu.
    int line[4] = {1, 1, 1, 1};
    // End cells by walk, as indices of the grid, or -1 when the run is closed there by a stone or
    // the edge: p[0], p[2], p[4], p[6] the first ends of lr, ud, ld, lu; p[1], p[3], p[5], p[7]
    // the second.
    int p[8] = {-1, -1, -1, -1, -1, -1, -1, -1};

    // The run length of the line that end cell p[end] belongs to.
    int run(int end) const { return line[end / 2]; }
};

// Scans the stone at grid index i: runs count only stones of its own code.
runs runscan(const grid& g, int i);
