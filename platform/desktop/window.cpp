// The window on a desktop, where the game owns it: it takes each screen's size, and frames are
// paced by sleeping the game's thread until their deadline or, on an idle screen, its next event.
#include <thread>

#include "platform/system.h"

void layer::sizeWindow(SDL_Window* window, int w, int h) { SDL_SetWindowSize(window, w, h); }

void layer::waitFrame(std::chrono::steady_clock::time_point deadline) { std::this_thread::sleep_until(deadline); }

// The window is the game's alone: Tab goes round the screen's places.
void layer::tabLeaves(bool) {}
