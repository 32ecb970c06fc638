// The window on Windows: there is always a desktop, and SDL hands the caption to Windows as UTF-16.
#include "platform/system.h"

void layer::prepareWindow() {}

void layer::setWindowCaption(SDL_Window* window, const std::string& text) { SDL_SetWindowTitle(window, text.c_str()); }
