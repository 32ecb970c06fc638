// The engine's own board: stones with make and unmake, a Zobrist key, the line patterns of every
// empty cell and the evaluation built from them, all kept up to date stone by stone.
#pragma once
#include <cstdint>

#include "engine/patterns.h"

struct position {
    static constexpr int maxSize = 22;
    static constexpr int pad = 4;  // a pattern reads four cells each side: they exist, as border
    static constexpr int width = maxSize + 2 * pad;
    static constexpr int cells = width * width;
    static constexpr int edge = 3;  // the border's code: no stone, never empty
    // Index steps of the four lines: along a row, a column and the two diagonals.
    static constexpr int strides[4] = {1, width, width + 1, width - 1};

    int size;
    int8_t cell[cells];        // 0 empty, 1 white, 2 black, 3 border or a cell nobody may play
    uint16_t keys[cells][4];   // each cell's neighbours along its four lines
    int32_t sum[3];            // sum[c]: the value of every empty cell for colour c
    int32_t counts[3][7];      // counts[c][t]: empty cells where colour c has threat t
    uint8_t kinds[3][cells][4];  // each empty cell's kinds, valueAt and threatAt, kept current
    int16_t values[3][cells];
    uint8_t threats[3][cells];
    uint64_t hash;             // Zobrist key of the stones
    int stones;
    int moves[cells];          // the stones in the order they were made, for unmake
    int empties;

    explicit position(int size);  // an empty board, 5 to 22 cells a side

    static constexpr int at(int x, int y) { return (y + pad) * width + x + pad; }
    int x(int i) const { return i % width - pad; }
    int y(int i) const { return i / width - pad; }
    int code(int i) const { return x(i) + size * y(i); }  // the game's cell code
    int index(int code) const { return at(code % size, code / size); }

    void make(int i, int c);
    void unmake();
    // A cell nobody may play, as a continuous-game mark of the brain protocol.
    void block(int i);

    kind kindAt(int i, int d, int c) const { return kind(kinds[c][i][d]); }
    threat threatAt(int i, int c) const { return threat(threats[c][i]); }
    int valueAt(int i, int c) const { return values[c][i]; }  // what the cell is worth to colour c
    bool has(int c, threat t) const;   // some empty cell gives colour c at least t
    // The evaluation for the side c to move, from the patterns of both sides.
    int eval(int c) const;
    bool fiveOnBoard() const;

private:
    void place(int i, int c);
    void count(int i, int sign);
    void score(int i);
};

uint64_t zobrist(int i, int c);
