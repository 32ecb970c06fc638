#include "chooser/choose.h"

#include <cstdint>

namespace {

// Our own generator (SplitMix64) rather than the C library's, so that a second gives the same
// draws on every platform. Its top 15 bits are evenly spread over 0..32767.
struct generator {
    uint64_t state;

    int next()
    {
        uint64_t z = state += 0x9e3779b97f4a7c15u;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
        return static_cast<int>((z ^ (z >> 31)) >> 49);
    }
};

std::optional<std::time_t> pinned;

// The draw of the latest second asked for. A selection scan can pick for every one of its 225
// entries, all within one second: the draw is made once for that second.
std::optional<std::time_t> drawnSecond;
int draw;

}  // namespace

int drawOf(std::time_t second)
{
    // Seeded with the low 32 bits of the second; of the 225 values drawn, the last is the draw.
    generator g{static_cast<uint32_t>(second)};
    int value = 0;
    for (int i = 0; i < 225; ++i)
        value = g.next();
    return value;
}

int choose(int c1, int c2)
{
    const std::time_t second = pinned ? *pinned : std::time(nullptr);
    if (drawnSecond != second) {
        draw = drawOf(second);
        drawnSecond = second;
    }
    return draw < 16384 ? c1 : c2;
}

void pinSecond(std::optional<std::time_t> second)
{
    pinned = second;
}

std::time_t secondWithDraw(bool high)
{
    std::time_t second = 0;
    while ((drawOf(second) >= 16384) != high)
        ++second;
    return second;
}
