// pbrain-wuziqi: the engine at its strongest level (大师) behind the Gomocup brain protocol, on
// square boards of 5 to 22 (free style, five or more). It keeps to the manager's time for a
// turn and for the match and sizes its table from the memory it is given. The same source is
// the Windows brain, pbrain-wuziqi.exe.
#include <algorithm>
#include <charconv>

#include "engine/levels.h"
#include "tools/brainprotocol.h"

namespace {

// The manager's limits, in ms and bytes; 0 where not told (the protocol's "no limit").
long turnMs = 1000, matchMs = 0, leftMs = 0, memoryBytes = 0;
bool leftKnown = false;

// What the process needs besides the table: code, stacks, boards and streams.
constexpr long baseBytes = 12L << 20;

long parsed(std::string_view v)
{
    long n = 0;
    auto [end, fault] = std::from_chars(v.data(), v.data() + v.size(), n);
    return fault == std::errc() && end == v.data() + v.size() && n >= 0 ? n : -1;
}

void info(std::string_view key, std::string_view value)
{
    const long n = parsed(value);
    if (n < 0)
        return;
    if (key == "timeout_turn")
        turnMs = n;
    else if (key == "timeout_match")
        matchMs = n;
    else if (key == "time_left")
        leftMs = n, leftKnown = true;
    else if (key == "max_memory")
        memoryBytes = n;
}

// The turn's time less a tenth for the answer's way back to the manager; out of what is left of
// the match, a share for each of the moves that may still come.
budget turnBudget(int moves, int size)
{
    budget b = levelBudget(levels);
    const long turn = turnMs == 0 ? 100 : turnMs;  // 0: as fast as it can, which we take as 0.1 s
    long ms = std::min(b.ms, turn - std::max(30L, turn / 10));
    if (leftKnown && matchMs > 0) {
        const long movesLeft = std::max(10, (size * size - moves) / 2);
        ms = std::min(ms, leftMs / movesLeft - 30);
    }
    b.ms = std::max(ms, 5L);
    if (memoryBytes > 0)
        b.tableMiB = int(std::clamp((memoryBytes - baseBytes) >> 20, 1L, long(b.tableMiB)));
    return b;
}

int choose(const grid& g, int me, int moves)
{
    position p(g.size);
    for (int y = 0; y < g.size; ++y)
        for (int x = 0; x < g.size; ++x)
            if (const int c = g(x, y); c == 1 || c == 2)
                p.make(position::at(x, y), c);
    return think(p, me, turnBudget(moves, g.size)).cell;
}

}  // namespace

int main()
{
    return runBrain({R"(name="wuziqi", version=")" GOMOKU_VERSION
                     R"(", author="gomoku maintainers", country="unknown")",
                     choose, info});
}
