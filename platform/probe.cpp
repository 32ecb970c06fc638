// The tests' probe: fills the layer's watcher when a test program starts, so that the game's own
// frames, texts and captions reach the lists below and a test can run the frames itself.
#include "platform/probe.h"

#include <atomic>
#include <utility>

#include <SDL.h>

#include "platform/system.h"

namespace {
std::function<void(int)> hook;
int hookframes;
bool sleepsWithHook;
std::atomic<int> sleeps;  // the tests read it from a thread of their own while the screen sleeps
int presents;
SDL_Renderer* shown;  // the window's, once it has shown a picture
std::vector<drawntext> texts;
std::vector<std::string> captions;
std::vector<std::string> said, passed;
std::function<void(const std::string&)> notices;

// The lists fill whether or not a test reads them: keep the latest few thousand so that a long
// game does not grow.
template <class T>
void record(std::vector<T>& list, T item)
{
    if (list.size() >= 4096)
        list.erase(list.begin(), list.begin() + 1024);
    list.push_back(std::move(item));
}

bool wait(bool idle)
{
    if (!hook) {
        sleeps += idle;  // the layer sleeps, as in the game
        return false;
    }
    if (idle && sleepsWithHook) {
        ++sleeps;
        layer::waitEvent(probeWindow());
    }
    return true;
}

void frame()
{
    if (hook) {
        auto call = hook;  // the hook may replace itself
        call(hookframes++);
    }
}

constexpr layer::watcher watcher{
    wait,
    frame,
    [](SDL_Renderer* renderer) {
        shown = renderer;
        ++presents;
    },
    [](const std::string& caption) { record(captions, caption); },
    [](const drawntext& text) { record(texts, text); },
    [](const std::string& words) { record(said, words); },
    [](const std::string& text) {
        if (notices)
            notices(text);
        return bool(notices);
    },
    [](const std::string& words) { record(passed, words); },
};
const bool installed = (layer::watch = &watcher, true);
}  // namespace

void probeFrames(std::function<void(int frame)> f)
{
    hook = std::move(f);
    hookframes = 0;
}

void probePush(const mouse_msg& m) { layer::queuemsg(m); }

void probeKey(int key, bool down, int mods, bool repeat)
{
    SDL_Event e{};
    e.key = {down ? SDL_KEYDOWN : SDL_KEYUP, 0, 1, Uint8(down ? SDL_PRESSED : SDL_RELEASED), Uint8(repeat), 0, 0,
             {SDL_GetScancodeFromKey(key), key, Uint16(mods), 0}};
    layer::keyevent(e.key);
}

void probeForgetKeys()
{
    layer::mousemoved();
    layer::forgetstops();
}

std::vector<color_t> probeShown()
{
    const SDL_Surface* s = layer::screen.s.get();
    std::vector<color_t> picture(size_t(s->w) * s->h);
    SDL_RenderReadPixels(shown, nullptr, SDL_PIXELFORMAT_RGB888, picture.data(), s->w * 4);
    for (color_t& c : picture)
        c &= 0xFFFFFF;
    return picture;
}

void probeNotices(std::function<void(const std::string& text)> f) { notices = std::move(f); }

void probeSleep(bool on) { sleepsWithHook = on; }
int probeSleeps() { return sleeps; }
void probeClose() { layer::running = false; }
color_t probePixel(int x, int y) { return getpixel(x, y, &layer::screen); }
std::vector<drawntext>& probeTexts() { return texts; }
std::vector<std::string>& probeCaptions() { return captions; }
int probePresents() { return presents; }
std::vector<std::string>& probeSaid() { return said; }
std::vector<std::string>& probePassed() { return passed; }

SDL_Window* probeWindow()
{
    for (Uint32 id = 1; id < 16; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id))
            return w;
    return nullptr;
}
