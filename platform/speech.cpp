// What the screens say for a person who cannot see them, gathered over a frame and said once.
#include <cstdarg>
#include <cstdio>
#include <map>
#include <utility>

#include "platform/layer.h"
#include "platform/system.h"

namespace {
std::map<int, std::string> places;  // this frame's latest text of each place, UTF-8
std::map<int, bool> passing;        // this frame's places whose text is passing
std::string before;                 // what the frame before said
bool asked;
// 朗读 just turned off: what the frame says of it is still said, to the player who asked.
bool leaving;
}  // namespace

void speechWanted(bool on)
{
    leaving = leaving || (asked && !on);
    asked = on;
}
bool layer::speechAsked() { return asked || leaving; }

void say(int place, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = layer::vformat(format, args);
    va_end(args);
    places[place] = std::move(text);
}

void sayPassing(int place) { passing[place] = true; }

// What the screen before had still to say is not said: the new screen says what it shows.
void layer::newscreen()
{
    places.clear();
    passing.clear();
    before.clear();
    hush();
}

// A press held on a button acts again every frame: its words are said the first time only. A
// held press's moves pass, each made stale by the next; the result that ends them does not.
void layer::sayframe()
{
    const std::string stop = "。";
    std::string all;
    bool passes = true;
    for (auto& [place, text] : places) {
        if (text.empty())
            continue;
        all += text;
        if (!all.ends_with(stop))
            all += stop;
        passes = passes && passing.count(place) != 0;
    }
    places.clear();
    passing.clear();
    if (!all.empty() && all != before) {
        if (layer::watch) {
            layer::watch->spoke(all);
            if (passes && layer::watch->passed)
                layer::watch->passed(all);
        }
        speak(all, passes);
    }
    before = all;
    leaving = false;
}
