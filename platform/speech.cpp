// What the screens say for a person who cannot see them, gathered over a frame and said once.
#include <cstdarg>
#include <cstdio>
#include <map>
#include <utility>

#include "platform/layer.h"
#include "platform/system.h"

namespace {
std::map<int, std::string> places;  // this frame's latest text of each place, UTF-8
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

// What the screen before had still to say is not said: the new screen says what it shows.
void layer::newscreen()
{
    places.clear();
    before.clear();
    hush();
}

// A press held on a button acts again every frame: its words are said the first time only.
void layer::sayframe()
{
    const std::string stop = "。";
    std::string all;
    for (auto& [place, text] : places) {
        if (text.empty())
            continue;
        all += text;
        if (!all.ends_with(stop))
            all += stop;
    }
    places.clear();
    if (!all.empty() && all != before) {
        if (layer::watch)
            layer::watch->spoke(all);
        speak(all);
    }
    before = all;
    leaving = false;
}
