// What Linux and Windows share of the seam (system.h): a window the game owns and paces, message
// boxes the game draws itself, and records that are on the disk once written. Each speaks in its
// own way (linux/speech.cpp, windows/speech.cpp).


#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/layer.h"
#include "platform/system.h"

// The window on a desktop, where the game owns it: it takes each screen's size, and frames are
// paced by sleeping the game's thread until their deadline or, on an idle screen, its next event.
void layer::sizeWindow(SDL_Window* window, int w, int h) { SDL_SetWindowSize(window, w, h); }

void layer::waitFrame(std::chrono::steady_clock::time_point deadline) { std::this_thread::sleep_until(deadline); }

// The window is the game's alone: Tab goes round the screen's places.
void layer::tabLeaves(bool) {}

// A desktop window has a caption and no page.
void layer::setPageTitle(SDL_Window*, const std::string&) {}

// No button sends the game on show; Ctrl+C copies it to the clipboard, and nothing on show leaves
// the clipboard as it was.
void layer::showGame(const std::string&) {}
void layer::copyGame(const std::string& text)
{
    if (!text.empty())
        SDL_SetClipboardText(text.c_str());
}

// A record file on a desktop is on the disk once the game has written it: nothing more to store.
void layer::storeRecords(const std::vector<std::filesystem::path>&) {}

// Each copy of the game locks the records' folder it writes.
bool layer::recordsHeldAlready() { return false; }

// A message to the person on a desktop, in a small window the game draws itself with the fonts
// its screens use: X's own message box writes with the server's core fonts, which seldom hold
// Chinese, and Windows' with the system's, which on a Windows without Chinese fonts draws every
// word as an empty square. The game's own fonts draw them, in the page's colours.
namespace {
// At the desktop's scale, as the game's own window is.
struct sizes {
    int boxWidth, margin, textHeight, buttonWidth, buttonHeight;
};
sizes sized(double scale)
{
    auto at = [scale](int n) { return int(std::lround(n * scale)); };
    return {at(380), at(20), at(18), at(96), at(34)};
}
constexpr color_t paper = 0x2B1A0C, ink = 0xF4E6C8, plate = 0x5C3B1E;

// The window an input event came to; 0 for the events of no window.
Uint32 windowOf(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_WINDOWEVENT: return e.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return e.key.windowID;
    case SDL_TEXTINPUT: return e.text.windowID;
    case SDL_MOUSEMOTION: return e.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return e.button.windowID;
    case SDL_MOUSEWHEEL: return e.wheel.windowID;
    default: return 0;
    }
}

bool input(const SDL_Event& e)
{
    return e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || e.type == SDL_TEXTINPUT || e.type == SDL_MOUSEMOTION ||
           e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEWHEEL;
}

// The box until the person closes it: 确定 clicked, Enter, Space or Esc, the box's window closed,
// or the game's own window closed, which ends the game.
// Input to the game's window meanwhile is dropped, as a box that waits for an answer would have
// it; everything else goes back to the game's queue afterwards.
void wait(SDL_Window* box, const sizes& z, SDL_Surface* words, SDL_Surface* ok, bool alone)
{
    const int height = z.margin + words->h + z.margin + z.buttonHeight + z.margin;
    const SDL_Rect button{(z.boxWidth - z.buttonWidth) / 2, height - z.margin - z.buttonHeight, z.buttonWidth,
                          z.buttonHeight};
    auto draw = [&] {
        SDL_Surface* s = SDL_GetWindowSurface(box);
        if (!s)
            return;
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, Uint8(paper >> 16), Uint8(paper >> 8), Uint8(paper)));
        SDL_Rect at{z.margin, z.margin, 0, 0};
        SDL_BlitSurface(words, nullptr, s, &at);
        SDL_Rect face = button;
        SDL_FillRect(s, &face, SDL_MapRGB(s->format, Uint8(plate >> 16), Uint8(plate >> 8), Uint8(plate)));
        SDL_Rect label{button.x + (button.w - ok->w) / 2, button.y + (button.h - ok->h) / 2, 0, 0};
        SDL_BlitSurface(ok, nullptr, s, &label);
        SDL_UpdateWindowSurface(box);
    };
    const Uint32 id = SDL_GetWindowID(box);
    std::vector<SDL_Event> later;
    bool pressed = false, shut = false;
    draw();
    for (bool open = true; open;) {
        SDL_Event e;
        if (!SDL_PollEvent(&e)) {
            layer::waitEvent(box);
            continue;
        }
        if (e.type == SDL_QUIT) {
            open = false;  // the box was the last window, or the game's was closed meanwhile
            if (!alone)
                later.push_back(e);
        } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE && windowOf(e) != id) {
            // The game's window closed over the box: that ends the game at once, as a close on
            // any screen does, with the records as the moves before it left them. SDL says quit
            // only when the last window closes, and the box is another one: the quit goes to the
            // game's queue, for the frame it is in, and no frame begins after it.
            open = false;
            layer::running = false;
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            quit.quit.timestamp = SDL_GetTicks();
            later.push_back(quit);
        } else if (windowOf(e) != id) {
            if (!input(e))
                later.push_back(e);
        } else if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                open = false, shut = true;
            else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN)
                draw();
        } else if (e.type == SDL_KEYDOWN) {
            const SDL_Keycode k = e.key.keysym.sym;
            open = !(k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_SPACE || k == SDLK_ESCAPE);
        } else if ((e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) && e.button.button == SDL_BUTTON_LEFT) {
            // Pressed and let go on 确定: the release of the click that brought the box up
            // may come to the box too, and does not close it.
            const SDL_Point at{e.button.x, e.button.y};
            const bool on = SDL_PointInRect(&at, &button);
            open = !(e.type == SDL_MOUSEBUTTONUP && pressed && on);
            pressed = e.type == SDL_MOUSEBUTTONDOWN && on;
        }
    }
    // The box alone, before the game's window, closed by the window manager: SDL says quit
    // with the close, as it does for the last window. That answers the box, as 确定 does, and
    // ends nothing: the game goes on to its window.
    if (alone && shut)
        SDL_FlushEvent(SDL_QUIT);
    for (SDL_Event& e : later)
        SDL_PushEvent(&e);
}
}  // namespace

bool layer::ownNotice(const std::string& text)
{
    const bool started = SDL_WasInit(SDL_INIT_VIDEO);
    if (!started) {
        // Before the game's window, with no display there is nothing to show the box on: the
        // standard-error line is all there is. With one, it is readied as for the game's window.
        if (!hasDisplay())
            return true;
        layer::prepareWindow();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return true;  // the video stays up: the game's window, should one follow, opens on it
    }
    // The drivers whose windows the box is made for: X's and Windows'.
    const char* driver = SDL_GetCurrentVideoDriver();
    SDL_Surface* words = nullptr;
    SDL_Surface* ok = nullptr;
    SDL_Window* box = nullptr;
    const sizes z = sized(layer::displayScale());
    if (driver && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "windows") == 0)) {
        words = layer::textpicture("宋体", z.textHeight, text, z.boxWidth - 2 * z.margin, ink, paper);
        ok = layer::textpicture("宋体", z.textHeight, "确定", z.buttonWidth, ink, plate);
        if (words && ok) {
            const int height = z.margin + words->h + z.margin + z.buttonHeight + z.margin;
            box = SDL_CreateWindow("五子棋", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, z.boxWidth, height, 0);
        }
    }
    if (!box) {
        // Another video driver, or no font at all: the system's own box, which has its fonts.
        SDL_FreeSurface(words);
        SDL_FreeSurface(ok);
        return false;
    }
    // The box's first surface may make its X window anew, with SDL's own caption: the
    // caption every tool can read goes on after it.
    SDL_GetWindowSurface(box);
    layer::setWindowCaption(box, "五子棋");
    SDL_SetSurfaceBlendMode(words, SDL_BLENDMODE_NONE);
    SDL_SetSurfaceBlendMode(ok, SDL_BLENDMODE_NONE);
    SDL_RaiseWindow(box);
    wait(box, z, words, ok, !started);
    SDL_DestroyWindow(box);
    SDL_FreeSurface(words);
    SDL_FreeSurface(ok);
    return true;
}
