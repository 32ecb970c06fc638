// The board and the game state: plain globals that every screen and the machine player read by name.
#pragma once
#include <cstdint>
#include <vector>

// Stone codes: 0 empty, 1 white, 2 black (black moves first).
// Cell code: x + 15 * y, 0..224; 112 is the centre (7, 7).
// Game state (`win`): 0 in play, 1 black won, 2 white won, 3 draw, -1 a replay on show, -2 the machine choosing.

extern int32_t chessBord[15][15];  // [x][y]: x the column, y the row
extern int32_t player;             // stone code of the side to move
extern int32_t win;
extern int32_t step;               // stones placed in the current game
extern int32_t winner;             // state code on the last line that a replay read
extern int32_t ste, xx, yy;        // move number, x and y on that line
extern int32_t ET;                 // cell code the machine has just returned, until decoded

// One move-number label of a replay; an entry counts as filled when lon > 0.
struct numbe {
    int32_t data;  // move number
    int32_t lon;   // left pixel, 25 * x + 65
    int32_t lat;   // top pixel, 25 * y + 65
};
extern numbe num[2047];  // index = move number

// The stones of the game in play, in the order they were placed: what 悔棋 takes back, from the
// board itself and never from a record, which a game may not have.
struct playedstone {
    int x, y;
};
extern std::vector<playedstone> played;

// The state half of clearboard: a new game, black to move, empty board, whose first move starts
// a record again whatever became of the record of the game before it.
void clearstate();
void clearnum();
int stonesOnBoard();
// Takes the game's last stone off the board: its side is to move again, the move no longer
// counted, and a game it had ended is open again.
void takeStone();

inline bool onBoard(int x, int y) { return x >= 0 && x < 15 && y >= 0 && y < 15; }

// The four lines through a cell, each walked in two senses, in this order:
// lr (x fixed), ud (y fixed), ld (main diagonal), lu (anti-diagonal).
struct walkstep {
    int dx, dy;
};
inline constexpr walkstep walks[8] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {1, 1}, {1, -1}, {-1, 1}};
