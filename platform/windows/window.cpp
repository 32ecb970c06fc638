// The window on Windows: there is always a desktop, and SDL hands the caption to Windows as UTF-16.
#include "platform/desktop/display.h"
#include "platform/system.h"

bool layer::hasDisplay() { return true; }

void layer::prepareWindow() {}

void layer::setWindowCaption(SDL_Window* window, const std::string& text) { SDL_SetWindowTitle(window, text.c_str()); }

// The program's manifest declares it DPI-aware, so Windows tells the display's true density and
// leaves the window's pixels alone: at 200 % (192 dots an inch) each pixel of the drawing takes 2.
// Asked through SDL, so that a run without a display (the tests') asks Windows for nothing.
double layer::displayScale()
{
    float dpi = 0;
    if (SDL_GetDisplayDPI(0, nullptr, &dpi, nullptr) != 0 || dpi <= 96)
        return 1;
    return dpi / 96.0;
}

// The event stays queued for the frame that follows.
void layer::waitEvent(SDL_Window*) { SDL_WaitEvent(nullptr); }
