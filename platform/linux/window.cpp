// The window on X11 (or Wayland): a display to open it on, and a caption every tool can read.
#include <SDL_syswm.h>
#include <X11/Xutil.h>
#include <langinfo.h>
#include <poll.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/desktop/display.h"
#include "platform/linux/lostdisplay.h"
#include "platform/system.h"

bool layer::hasDisplay()
{
    for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value)
            return true;
    return false;
}

void layer::prepareWindow()
{
    // With no display SDL may fall back to a driver nobody can see: better to say so and stop.
    if (!hasDisplay()) {
        std::fputs("gomoku: no display\n", stderr);
        std::exit(1);
    }
    endWithDisplay();
    // X keeps the caption in the locale's encoding as well as in UTF-8, and window managers and
    // tools may read either: the locale must be able to hold Chinese.
    if (!std::setlocale(LC_CTYPE, "") || std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0)
        std::setlocale(LC_CTYPE, "C.UTF-8");
}

// SDL writes the X caption in the locale's encoding, which tools running in another locale (or in
// none) cannot read back; compound text, X's own encoding for mixed scripts, they all can.
void layer::setWindowCaption(SDL_Window* window, const std::string& text)
{
    SDL_SetWindowTitle(window, text.c_str());
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    char* list[] = {const_cast<char*>(text.c_str())};
    XTextProperty name;
    if (Xutf8TextListToTextProperty(info.info.x11.display, list, 1, XCompoundTextStyle, &name) == Success) {
        XSetWMName(info.info.x11.display, info.info.x11.window, &name);
        XFree(name.value);
    }
}

// X leaves the scaling to each toolkit; the window can be enlarged by hand, and draws sharp then.
double layer::displayScale() { return 1; }

// SDL's own wait wakes itself by sending an event, over a second connection to X, to the newest
// window; a message box closed or a game window ended an instant later could reach X before that
// event did, and X's answer, an error for a window that no longer exists, ended the game. The game
// has one thread, which needs no waking: it waits on its connection to X itself, and no event is
// ever sent to one of its windows.
void layer::waitEvent(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        SDL_WaitEvent(nullptr);  // no wake-up to send to X there
        return;
    }
    Display* display = info.info.x11.display;
    for (;;) {
        SDL_PumpEvents();  // reads what X has sent, and flushes what the game asked of it
        // SDL's mark of a finished poll is no event.
        const bool queued = SDL_HasEvents(SDL_FIRSTEVENT, SDL_POLLSENTINEL - 1) || SDL_HasEvents(SDL_USEREVENT, SDL_LASTEVENT);
        if (queued || XPending(display) > 0)
            return;  // the event stays queued for the frame that follows
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, -1);
    }
}
