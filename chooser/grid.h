// The board as the machine player reads it: a copy taken when a call starts, framed by a border
// of cells that hold no stone code and are not empty, so that every walk stops at the edge by
// itself. The chooser never writes the real board.
#pragma once
#include <array>
#include <cstdint>

#include "core/state.h"

struct grid {
    static constexpr int edge = 3;  // the border's code: no stone, not empty

    int8_t cell[17 * 17];  // index (x + 1) * 17 + y + 1, like chessBord[x][y]

    grid();  // copies chessBord

    static constexpr int at(int x, int y) { return (x + 1) * 17 + y + 1; }
    // How far the index moves for one step of a walk.
    static constexpr int stride(walkstep d) { return d.dx * 17 + d.dy; }
    // The cell code of an index on the board.
    static int code(int i) { return codes[i]; }

    int operator()(int x, int y) const { return cell[at(x, y)]; }

private:
    static constexpr std::array<int16_t, 17 * 17> codes = [] {
        std::array<int16_t, 17 * 17> all{};
        for (int i = 0; i < 17 * 17; ++i)
            all[i] = static_cast<int16_t>(i / 17 - 1 + 15 * (i % 17 - 1));
        return all;
    }();
};
