// Games that come into the game from outside and go out of it: named on the command line, dropped
// on the window or pasted, shown as a replay on the two-player screen; the game on show copied
// as a link and a move string.
#pragma once
#include <string>
#include <vector>

#include "core/forms.h"

// Reads a game handed to the game: the file at path, else the text itself (a move string, a
// link). A game is held for the two-player screen; anything else is refused in the game's message
// box with the reason, and nothing is held.
void openGame(const std::string& pathOrText);
// Takes what the window was handed since the last frame: a file or a text opens as above.
void takeHanded();
// A game is held, for the two-player screen to show.
bool gameWaiting();
// Shows the held game on the two-player screen, as a kept game's replay shows: every stone
// numbered, the result judged anew in the replay box. Records nothing.
void showWaiting();

// The moves of the game on show, in the order of play: the game in play, or the replay shown.
// The platform has it to send (Ctrl+C, a page's share button) as its link and move string.
void shownMove(int x, int y);
void forgetShown();
// Those moves, for what is said of the board.
std::vector<gamemove> shownMoves();
