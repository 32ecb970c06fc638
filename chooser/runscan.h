// The run scan: the unbroken runs through one stone along the four lines, the empty cells just
// beyond their ends, and what lies past those.
#pragma once
#include <cstdint>
#include <span>

#include "chooser/grid.h"

struct runs {
    // Run lengths by line, the scanned stone included: lr (x fixed), ud (y fixed), ld, lu.
    int8_t line[4];
    // End cells by walk, as indices of the grid, or -1 when the run is closed there by a stone or
    // the edge: p[0], p[2], p[4], p[6] the first ends of lr, ud, ld, lu; p[1], p[3], p[5], p[7]
    // the second.
    int16_t p[8];
    // Past an end cell that exists: the unbroken stones of the run's colour that follow it, and
    // whether the cell after those is empty (a bit per end).
    int8_t beyond[8];
    uint8_t emptyAfter;
    // The end cells that exist (a bit per end), and for each run length up to four those on a
    // line of that length: the forced moves look only at runs of one to four stones.
    uint8_t ends;
    uint8_t endsOn[5];
    // The ends where a forced move's picture can hold, so that those stages pass over the many
    // stones with none: where a stone of c would make five (the run and the stones past the end
    // come to four or more), and where it would turn a three into four (an open three's ends,
    // and a split three's gap when both its outer cells are empty).
    uint8_t makesFive;
    uint8_t makesFour;

    // The run length of the line that end cell p[end] belongs to.
    int run(int end) const { return line[end / 2]; }
};

// Scans the stone at grid index i: runs count only stones of its own code.
runs runscan(const grid& g, int i);

// The stones of each colour in scan order, each with its run scan, but for those without any
// end cell. Made once per call: stages 1 to 6 all work on the same stones and their scans.
struct stone {
    int16_t at;  // grid index
    runs r;
};
class stones {
public:
    explicit stones(const grid& g);
    std::span<const stone> of(int c) const { return {all + from[c], all + from[c + 1]}; }

private:
    int from[4] = {};  // the stones of c are all[from[c]] to all[from[c + 1] - 1]
    stone all[grid::maxSize * grid::maxSize];
};
