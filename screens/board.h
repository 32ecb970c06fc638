// The board, drawn as 15 x 15 tiles of 25 x 25 pixels; cell (x, y) at (62 + 25x, 62 + 25y).
#pragma once
#include "platform/platform.h"

extern image* picture[3];  // index = stone code: empty cell, white stone, black stone

// Loads the tiles from "image/%d.jpg"; a tile that cannot be read is drawn instead.
int loadPicture();
// The board's tiles, and the comforts the player has switched on (comforts.h) over them; with
// none on, the tiles alone. It may change the font and the colours.
int printBord();
// Draws the tile of a stone code over the whole image, at any size; image/ holds these at 25 x 25.
void drawTile(image* img, int code);
