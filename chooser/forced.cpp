#include "chooser/forced.h"

#include <bit>

#include "chooser/choose.h"
#include "chooser/runscan.h"

namespace {

// The pictures of the forced moves, drawn along a line from the scanned stone's run through its
// empty end cell E and on: X a stone of c. A run has exactly `run` stones; past E come the
// stones of c that a stone at E would join. Each picture is tried for the end cells p[0] to
// p[7] in turn before the next picture, and a picture that would reach past the edge never
// holds, since the walks stop there.
struct picture {
    int run;
    int beyond;  // stones of c right past E: at least this many for a five, exactly for a split three
};

// Stages 1 and 2.
constexpr picture fives[] = {
    {4, 0},  // X X X X [E]: a four with room for the fifth stone
    {2, 2},  // X X [E] X X
    {3, 1},  // X X X [E] X, seen from the three
    {1, 3},  // X [E] X X X, the same shape seen from the single stone
};

// Stages 3 and 4 after the open threes. The run's other end must be empty too, and so must the
// cell after the stones past E.
constexpr picture splitThrees[] = {
    {2, 1},  // . X X [E] X . seen from the pair
    {1, 2},  // . X [E] X X . seen from the single stone
};

}  // namespace

int fiveMove(const grid& g, const stones& all, int c)
{
    for (const stone& at : all.of(c)) {
        const runs& s = at.r;
        if (s.makesFive == 0)
            continue;
        for (const picture& five : fives)
            for (unsigned ends = s.endsOn[five.run]; ends != 0; ends &= ends - 1) {
                const int end = std::countr_zero(ends);
                if (s.beyond[end] >= five.beyond)
                    return g.code(s.p[end]);
            }
    }
    return -1;
}

int threeMove(const grid& g, const stones& all, int c)
{
    for (const stone& at : all.of(c)) {
        const runs& s = at.r;
        if (s.makesFour == 0)
            continue;
        // [E1] X X X [E2]: an open three, whatever lies one cell further out.
        for (int first = 0; first < 8; first += 2)
            if ((s.endsOn[3] >> first & 3) == 3)
                return choose(g.code(s.p[first]), g.code(s.p[first + 1]));
        for (const picture& split : splitThrees)
            for (unsigned ends = s.endsOn[split.run]; ends != 0; ends &= ends - 1) {
                const int end = std::countr_zero(ends);
                if (s.p[end ^ 1] >= 0 && s.beyond[end] == split.beyond && (s.emptyAfter >> end & 1))
                    return g.code(s.p[end]);
            }
    }
    return -1;
}
