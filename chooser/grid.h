// The board as the machine player reads it: a square of `size` cells a side (5 to 22; the game's
// board is 15), copied when a call starts and framed by a border of cells that hold no stone
// code and are not empty, so that every walk stops at the edge by itself. The chooser never
// writes the real board.
#pragma once
#include <cstdint>

#include "core/state.h"

struct grid {
    static constexpr int maxSize = 22;
    static constexpr int border = 1;
    static constexpr int width = maxSize + 2 * border;
    static constexpr int edge = 3;  // the border's code: no stone, not empty

    int size;
    // Index (x + border) * width + y + border, like chessBord[x][y]: x outer, as the scan goes.
    // Boards smaller than the largest leave the rest of the square as border.
    int8_t cell[width * width];

    explicit grid(int size);  // an empty board
    grid();                   // the game's board: a copy of chessBord

    static constexpr int at(int x, int y) { return (x + border) * width + y + border; }
    // How far the index moves for one step of a walk.
    static constexpr int stride(walkstep d) { return d.dx * width + d.dy; }
    // The cell code x + size * y of an index on the board.
    int code(int i) const { return i / width - border + size * (i % width - border); }

    int operator()(int x, int y) const { return cell[at(x, y)]; }
    void put(int x, int y, int c) { cell[at(x, y)] = static_cast<int8_t>(c); }
    bool full() const;
};
