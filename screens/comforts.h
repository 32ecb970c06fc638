// The comforts a player may switch on from the menu, each off until asked for (settings.h): a mark
// on the last stone, the board's coordinates, every stone's number during play, the machine's
// levels and a hint. Off, the board is drawn exactly as it always was.
#pragma once

// A stone placed in the game in play (place()), and a new game (clearboard()).
void comfortStone(int x, int y);
void forgetComforts();

// Whether printBord draws the board with comforts: one is on, or one still shows and must go.
bool comfortsWanted();
// The board with its comforts, each cell drawn again only when what it shows changes, so that a
// board redrawn at every frame still goes quiet.
void printComforts();
// What is drawn of the comforts over the board is no longer on the window: the menu was over it,
// or (newScreen) a new screen's window holds nothing at all.
void forgetDrawn(bool newScreen);

// The switches, as the menu and the keys set them: each saved, said ("坐标 开") and drawn.
void toggleLastMove();
void toggleCoordinates();
void toggleMoveNumbers();
void toggleSpeech();
// The next level of the machine playing `side` (1 white, 2 black) in `mode`, 大师 back to 入门.
void nextLevel(const char* mode, int side);
// The level's name, 入门 to 大师, as the menu shows it.
const char* levelText(int level);
// The level shown for `side` in `mode`: the one it plays, or, while its search runs, the one it
// plays from its next move.
int levelOf(const char* mode, int side);
// Whether `mode` has a machine whose level can change here.
bool levelsHere(const char* mode);

// 提示: the engine's best move at 大师 for the person to move, marked on the board until the next
// move and its cell said. canHint says whether one can be asked now.
bool canHint(const char* mode);
void askHint(const char* mode);
// Once a frame on a game screen: takes the hint when its search has it, and gives the machine a
// level chosen while it thought once that search is over.
void comfortsFrame();
// Forgets the hint (a stone placed, a take-back), and ends its search.
void dropHint();
// The hint's cell code, -1 when none shows.
int hintCell();
