// The engine's answer for one position: forced wins by threat-space search first, then a
// principal variation search with iterative deepening, inside a budget of time and nodes.
#pragma once
#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/position.h"

struct budget {
    long ms = 900;         // wall time by the monotonic clock; 0: no limit
    long nodes = 0;        // positions searched, all searches together; 0: no limit
    int tableMiB = 16;     // the transposition table, a power of two up to this size (1 to 48)
    int maxDepth = 64;     // iterations of the deepening
    int margin = 0;        // root moves this close to the best may be played instead (levels)
    int pickFrom = 1;      // how many of them at most
};

struct thought {
    int cell = -1;            // cell code x + size * y; -1 only when no cell is empty
    int score = 0;            // for the side to move, from its own view
    int depth = 0;            // the last iteration finished
    long nodes = 0;
    std::vector<int> proof;   // a forced win's line of moves as cell codes, attacker first
};

// The table's bound, so that an engine stays under 64 MB whatever it is asked.
inline constexpr int maxTableMiB = 48;

// Scores beyond this are a won or lost game, nearer by the number of moves to the end.
inline constexpr int winScore = 1000000;
inline constexpr int wonBeyond = winScore - 1000;

// The move for colour side (1 white, 2 black) on a copy of board. The search ends when the
// budget is spent or when *stop becomes true (another thread may set it), with the best move
// found so far. Nothing of one call's search reaches another (the table's memory is kept for the
// next, wiped): engines on several threads never meet.
thought think(const position& board, int side, const budget& b, const std::atomic<bool>* stop = nullptr);
