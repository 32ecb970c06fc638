// What the screens say for a person who cannot see them, gathered over a frame and said once.
#include <cstdarg>
#include <cstdio>
#include <map>

#include "platform/layer.h"
#include "platform/probe.h"
#include "platform/system.h"

namespace {
std::map<int, std::string> places;  // this frame's latest text of each place, UTF-8
std::string before;                 // what the frame before said
std::vector<std::string> said;
}  // namespace

void say(int place, const char* format, ...)
{
    va_list args, again;
    va_start(args, format);
    va_copy(again, args);
    int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string gbk(n > 0 ? n : 0, '\0');
    std::vsnprintf(gbk.data(), gbk.size() + 1, format, again);
    va_end(again);
    places[place] = layer::utf8(gbk.c_str());
}

// A press held on a button acts again every frame: its words are said the first time only.
void layer::sayframe()
{
    const std::string stop = "。";
    std::string all;
    for (auto& [place, text] : places) {
        // The status box centres "  平局  " with spaces, which are not read.
        const size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
        if (first == std::string::npos)
            continue;
        all += text.substr(first, last - first + 1);
        if (!all.ends_with(stop))
            all += stop;
    }
    places.clear();
    if (!all.empty() && all != before) {
        record(said, all);
        speak(all);
    }
    before = all;
}

std::vector<std::string>& probeSaid() { return said; }
