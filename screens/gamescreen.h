// What the three game screens share: the layout, the message boxes, the mouse, the buttons and the
// replay of a recorded game.
#pragma once
#include <cstdio>
#include <string>

#include "platform/platform.h"

// The last mouse message a game screen read, shared by the three. Never cleared while the mouse
// works them: a held press keeps acting every frame, and the last press of one screen (its back
// button's) carries over into the next until a message reaches that one. A screen opened by the
// keys, or for a game handed in, starts from none.
extern mouse_msg msg;

// A button: pixels with both bounds included.
struct zone {
    int left, top, right, bottom;
};
inline constexpr zone restartZone{450, 431, 498, 459};
inline constexpr zone backZone{450, 466, 498, 498};
inline constexpr zone replayZone{1, 316, 61, 444};
inline constexpr zone boardZone{61, 61, 438, 438};
inline constexpr zone startZone{450, 396, 498, 424};
inline constexpr zone nextZone{161, 438, 329, 499};

// Opens a game screen: window, caption, title, labels, the two boxes and the board's tiles.
// The machine-versus-machine screen adds its start button and draws the board at once.
void openscreen(const char* caption, const char* title, const char* firstStatus, bool withStart);
// Drains the mouse queue into msg; a right press asks for the menu (menu.h).
void readmouse();
// Names the screen's places for the keys again, as it opened, the keys on place `first` (-1: the
// screen's first place): the menu names its own while it shows.
void screenPlaces(int first);
// msg is a left-button press inside z.
bool clicked(const zone& z);
// msg is a press that came in this frame: a press held on acts again at every frame, but a press
// that does nothing says why once.
bool newPress();
// The cell under msg; false when the press lies on the strip just past the last row or column.
bool boardCell(int& x, int& y);

// Clear the status box or the replay box and set the font and colour for its text.
void message();
void fpmessage();
// message() and the text in the status box; fpmessage() and the text in the replay box.
void status(const char* text);
void replaytext(const char* text);
// fpmessage() and the replay hint, as a game shows it before its first stone.
void replayhint();
// The status box's text as it is said.
const std::string& statusShown();

// A new game, and the screen to match.
void clearboard();

// The restart and back buttons, tested in that order: false when the screen is to be left for
// the title screen.
bool restartOrBack();

// Places a stone of `side` on (x, y) in the game in play, and says so.
void place(int side, int x, int y);

// Places the machine's stone for `side` on the cell it chooses and sets x and y to that cell.
// The draw rule always leaves the machine an empty cell; should it name none, nothing is placed
// and the result is false.
bool machineStone(int side, int& x, int& y);
// The same for the cell code an engine's level chose.
bool machineStone(int side, int cell, int& x, int& y);

// Judges the stone just placed on (x, y), after the side to move has changed, and shows the
// result: texts[0] when black made five, texts[1] when white did, "  平局  " for a draw.
void judgeMove(int x, int y, const char* const texts[2]);

// Draws a record read onto the board with every stone numbered in the order of play.
void replay(FILE* fp);
// Draws the board with the numbers of the label table on its stones, says them, and empties the
// table: the numbered stones are then the game on show.
void numbered();
// The replay button: shows the mode's record 1, 2 or 3 by the row pressed. results[0] is the text
// for a black win, results[1] for a white win.
void showReplay(const char* mode, const char* const results[2]);
// The board as it shows now, drawn again: its tiles and comforts, and on a replay its numbers.
void redrawBoard();
