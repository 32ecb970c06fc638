// The window in a browser: the page's canvas, which the page sizes to fit; the game draws at the
// canvas's size in device pixels. The game's loops block, so every frame yields to the
// browser here, and an idle screen sleeps until the page sees the next input.
#include <emscripten.h>

#include <algorithm>
#include <map>

#include "platform/system.h"

extern "C" {
// window.js
void nextInput();  // returns at the next event that can matter to the game
void canvaspixels(int* w, int* h);
void tableaves(int on);
}

void layer::prepareWindow()
{
    // SDL would otherwise sleep inside its own calls, through code paths the game's yield does not
    // take; the game yields in waitFrame alone.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
    // The game's keys while the game (the element that holds its canvas) has the focus: elsewhere
    // on the page Tab moves between the page's own controls (the share button) as on any page.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#game");
}

// The page's title, which SDL sets from the window's: it names the game and the mode in the
// page's language, where the desktop window's captions name the mode alone.
void layer::setWindowCaption(SDL_Window* window, const std::string& text)
{
    static const std::map<std::string, std::string> titles = {
        {"PVP", "五子棋 · 人人对战"}, {"PVE", "五子棋 · 人机对战"}, {"EVE", "五子棋 · 机机对战"}};
    const auto title = titles.find(text);
    SDL_SetWindowTitle(window, (title != titles.end() ? title->second : text).c_str());
}

void layer::tabLeaves(bool on) { tableaves(on); }

// The modifiers held with a key that reaches the game (index.html), before SDL takes the key.
// SDL knows them from their own presses alone, and a Shift pressed while the page's own buttons
// had the keys never reached it: Shift+Tab back into the game, Shift still held, and Tab again
// would go on instead of back.
extern "C" EMSCRIPTEN_KEEPALIVE void keymods(int shift, int ctrl, int alt, int meta)
{
    const int held = (shift ? KMOD_LSHIFT : 0) | (ctrl ? KMOD_LCTRL : 0) | (alt ? KMOD_LALT : 0) | (meta ? KMOD_LGUI : 0);
    SDL_SetModState(SDL_Keymod((SDL_GetModState() & ~(KMOD_SHIFT | KMOD_CTRL | KMOD_ALT | KMOD_GUI)) | held));
}

double layer::displayScale() { return 1; }

namespace {
SDL_Window* sized;

// The window as large as the canvas's device pixels; SDL says when that changed the window.
void fit()
{
    int w, h, now, nowh;
    if (!sized)
        return;
    canvaspixels(&w, &h);
    SDL_GetWindowSize(sized, &now, &nowh);
    if (w != now || h != nowh)
        SDL_SetWindowSize(sized, w, h);
}
}  // namespace

// The window is as large as the canvas's device pixels, so that the layer draws the game at that
// size; the mouse and touches come in those pixels too. After every wait it fits again, for a new
// size of the page or a new pixel density (zoom, another screen), which may come without a resize.
void layer::sizeWindow(SDL_Window* window, int, int)
{
    sized = window;
    fit();
}

void layer::waitFrame(std::chrono::steady_clock::time_point deadline)
{
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    emscripten_sleep(unsigned(std::max<long long>(left.count(), 0)));  // even 0 lets the page run
    fit();
}

void layer::waitEvent(SDL_Window*)
{
    nextInput();
    fit();
}

extern "C" void pagenotice(const char* text);  // share.js

// On the page, beside the game, and said in its live region: the browser's own box would stop the
// page until it is closed.
bool layer::ownNotice(const std::string& text)
{
    pagenotice(text.c_str());
    return true;
}
