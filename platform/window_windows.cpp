// The window on Windows: there is always a desktop, and SDL hands the caption to Windows as UTF-16.
#include <windows.h>

#include "platform/system.h"

void layer::prepareWindow() {}

void layer::setWindowCaption(SDL_Window* window, const std::string& text) { SDL_SetWindowTitle(window, text.c_str()); }

// The program's manifest declares it DPI-aware, so Windows tells the display's true density and
// leaves the window's pixels alone: at 200 % (192 dots an inch) each pixel of the drawing takes 2.
double layer::displayScale()
{
    HDC screen = GetDC(nullptr);
    int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 96;
    if (screen)
        ReleaseDC(nullptr, screen);
    return dpi > 96 ? dpi / 96.0 : 1;
}
