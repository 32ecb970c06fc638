// The browser's side of the seam (system.h): the page's canvas and its waits, the game's own font
// for every face, speech through the page's live region, the records in the page's storage and
// the tab that keeps them, the settings under a key of their own, and the game on show handed to the page's share button. Its
// JavaScript lies beside it (window.js, speech.js, store.js, keeper.js, share.js), and so do
// the link-time replacements of SDL's and FreeType's parts (renderer.cpp, freetype.cpp).
#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cerrno>

#include "platform/platform.h"
#include "platform/system.h"

// The window in a browser: the page's canvas, which the page sizes to fit; the game draws at the
// canvas's size in device pixels. The game's loops block, so every frame yields to the
// browser here, and an idle screen sleeps until the page sees the next input.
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

// The page's title is the screen's own (setPageTitle): a caption on a page would only stand in
// for it a moment.
void layer::setWindowCaption(SDL_Window*, const std::string&) {}

// SDL sets the page's title from the window's.
void layer::setPageTitle(SDL_Window* window, const std::string& text) { SDL_SetWindowTitle(window, text.c_str()); }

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

extern "C" {
// share.js
void pagenotice(const char* text);
// The page's share button sends the game on show; Ctrl+C copies it as the button does where the
// browser has no share sheet.
void pagegame(const char* text);
void pagecopy();
}

// On the page, beside the game, and said in its live region: the browser's own box would stop the
// page until it is closed.
bool layer::ownNotice(const std::string& text)
{
    pagenotice(text.c_str());
    return true;
}

void layer::showGame(const std::string& text) { pagegame(text.c_str()); }

void layer::copyGame(const std::string&) { pagecopy(); }

bool layer::systemArg(int, std::string&) { return false; }

// Speech in a browser: the page's live region, which screen readers read out as it changes.
extern "C" {
// speech.js
void announce(const char* text, int passing);
void hushall();
}

void layer::speak(const std::string& text, bool passing) { announce(text.c_str(), passing); }

void layer::hush() { hushall(); }

// Chinese faces in a browser: no font of the visitor's machine can be counted on, so every face
// is drawn with the game's own font, which the page brings along.
std::vector<layer::facefile> layer::findfaces(const std::string&) { return ownfaces(); }

void layer::closefaces() {}

// Where the game keeps its records in a browser: txt/ in the page's memory, read from and stored
// to the browser's own storage (store.js), kept by one tab of the page at a time (keeper.js).
extern "C" {
void mountRecords();  // store.js
void takeRecords();   // keeper.js: returns once this tab keeps the records, or has given them up
void storeRecords(const char* paths);  // store.js: the paths, one a line
}

void enterDataFolder()
{
    mountRecords();
    takeRecords();
}

void layer::storeRecords(const std::vector<std::filesystem::path>& paths)
{
    std::string lines;
    for (const std::filesystem::path& path : paths)
        lines += (lines.empty() ? "" : "\n") + path.string();
    ::storeRecords(lines.c_str());
}

// The records in a browser lie in the page's storage, which one tab of the page keeps at a time
// (keeper.js); the tab takes them before anything else (enterDataFolder), so the folder the game
// asks for is held already. The page's storage is the only place they can go.
bool layer::recordsHeldAlready() { return true; }

std::filesystem::path layer::playerFolder() { return {}; }

// The settings in a browser: a file in the page's memory, filled from the page's own key in the
// browser's storage before it is read and stored there at each change (store.js).
extern "C" {
void mountSettings(const char* folder);
int keepSettings(const char* file);
}

std::filesystem::path layer::configFolder()
{
    static const std::filesystem::path folder = "/config/wuziqi";
    static const bool mounted = (mountSettings(folder.c_str()), true);
    (void)mounted;
    return folder;
}

int layer::storeSettings(const std::filesystem::path& file)
{
    switch (keepSettings(file.c_str())) {
    case 0: return 0;
    case 1: return ENOSPC;
    default: return EACCES;
    }
}
