// The keyboard on a screen, and what is said for a person who cannot see it: the places the keys
// reach, the cell notation (columns a to o from the left, rows 1 to 15 from the bottom; the centre
// is h8) and the parts of a screen that speak.
#pragma once
#include <string>

#include "platform/platform.h"

// The parts of a screen that speak, in the order a frame says them (say()): what happened first,
// then where the keys are, then why a press did nothing, then what the player asked for.
enum saidplace { saidHeading, saidStone, saidStatus, saidReplay, saidMoves, saidFocus, saidRefused, saidAsked };

// Names the screen's places for the keys (keystops()); names[i] is said when place i is
// highlighted, null for the board, where the cell under the cursor and its stone are said.
void keyplaces(const keystop* stops, const char* const* names, int n, int first, int escape);
// Moves the keys to the place of that name, as if the player had gone there (a grid's cursor goes
// back to its middle).
void keysTo(const char* name);
// Says where the keyboard is, once it has moved there, or that an arrow met the board's edge.
// Called once a frame, before the frame's moves.
void sayFocus();

// "h8" for cell (7, 7), as a move string writes it.
std::string cellName(int x, int y);
// "黑棋" or "白棋" for a stone code.
const char* stoneName(int code);
// A stone placed: its colour and its cell.
void sayStone(int side, int x, int y);
// A press on a cell that holds a stone already: "h8 已有黑棋".
void sayTaken(int x, int y);

// What the player asks to hear again: the status box and the last stone placed ("该白棋了。上一步
// 黑棋 h8。"), and every stone on the board in the order of play.
void sayTurn(const std::string& status);
void sayBoard();
