// The tests' probe: fills the layer's watcher when a test program starts, so that the game's own
// frames, texts and captions reach the lists below and a test can run the frames itself.
#include "platform/probe.h"

#include <utility>

#include "platform/system.h"

namespace {
std::function<void(int)> hook;
int hookframes;
bool sleepsWithHook;
int sleeps;
int presents;
std::vector<drawntext> texts;
std::vector<std::string> captions;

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
        layer::waitEvent();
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
    [] { ++presents; },
    [](const std::string& caption) { record(captions, caption); },
    [](const drawntext& text) { record(texts, text); },
};
const bool installed = (layer::watch = &watcher, true);
}  // namespace

void probeFrames(std::function<void(int frame)> f)
{
    hook = std::move(f);
    hookframes = 0;
}

void probePush(const mouse_msg& m) { layer::queue.push_back(m); }
void probeSleep(bool on) { sleepsWithHook = on; }
int probeSleeps() { return sleeps; }
void probeClose() { layer::running = false; }
color_t probePixel(int x, int y) { return getpixel(x, y, &layer::screen); }
std::vector<drawntext>& probeTexts() { return texts; }
std::vector<std::string>& probeCaptions() { return captions; }
int probePresents() { return presents; }
