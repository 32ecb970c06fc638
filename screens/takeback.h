// 悔棋: the stones of the game in play taken back, the board, the turn and the records with them.
#pragma once

// Whether the mode's screen can take back now: a stone of the game to take back (against the
// machine, a stone of the person's), no replay on show, the machine not thinking.
bool canTakeBack(const char* mode);
// Takes back, by the mode's rule: in "pvp" and "eve" the last stone; in "pve" the machine's last
// stone and the person's before it, so that it is the person's turn on the position before. A game
// that has ended opens again. The board is drawn again, the take-back said, and the mode's kept
// games then hold what they would hold had the stones never been played.
void takeBack(const char* mode);
