// The title screen: the hub between the three game screens.
#pragma once

// Runs the title screen, and the game screens it opens, until the window closes; returns 0.
int page();
