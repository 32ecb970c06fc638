// The title screen: the hub between the three game screens.
#pragma once
#include "platform/platform.h"

// Runs the title screen, and the game screens it opens, until the window closes; returns 0.
int page();
// Draws the title picture, the captions in their zones, into a 375 x 375 image; image/3.jpg holds it.
void drawTitle(image* img);
