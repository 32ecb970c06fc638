#include "chooser/scored.h"

#include "chooser/candidates.h"
#include "chooser/choose.h"
#include "chooser/runscan.h"
#include "chooser/table.h"
#include "core/state.h"

namespace {

// How far each line through a cell stays free of the other colour: the cell's own code and
// empty cells count, gaps included. For an empty cell that is the unbroken empty stretch.
struct extents {
    int dlr = 1, dud = 1, dld = 1, dlu = 1;

    int of(int line) const
    {
        const int all[4] = {dlr, dud, dld, dlu};
        return all[line];
    }
    // Room for a five on at least one line.
    bool room() const { return dlr > 4 || dud > 4 || dld > 4 || dlu > 4; }
};

extents extentwalks(int x, int y)
{
    const int v = chessBord[x][y];
    extents d;
    int* counts[4] = {&d.dlr, &d.dud, &d.dld, &d.dlu};
    for (int w = 0; w < 8; ++w) {
        int mx = x + walks[w].dx, my = y + walks[w].dy;
        while (onBoard(mx, my) && (chessBord[mx][my] == v || chessBord[mx][my] == 0)) {
            ++*counts[w / 2];
            mx += walks[w].dx;
            my += walks[w].dy;
        }
    }
    return d;
}

void write(int e, int score)
{
    ai[e] = {e % 15, e / 15, score};
}

// Stage 6's groups, walked in this order; the score is the line's extent plus the bonus.
struct group {
    int run;        // the exact run length
    bool bothEnds;  // both ends empty (one is picked by a draw), or exactly one
    int bonus;
};
constexpr group groups[] = {
    {1, false, 10},    // A: a closed single stone
    {2, false, 100},   // B: a closed two
    {1, true, 300},    // C: an open single stone
    {3, false, 500},   // D: a closed three
    {2, true, 1000},   // E: an open two
};

}  // namespace

int closedThrees(int op)
{
    for (int x = 0; x < 15; ++x)
        for (int y = 0; y < 15; ++y) {
            if (chessBord[x][y] != op)
                continue;
            const extents d = extentwalks(x, y);
            const runs s = runscan(x, y);
            for (int end = 0; end < 8; ++end)
                if (d.of(end / 2) > 4 && s.run(end) == 3 && s.p[end] >= 0 && s.p[end ^ 1] < 0)
                    write(s.p[end], 1000);
        }
    return selectBest();
}

int ownRuns(int playe)
{
    for (int x = 0; x < 15; ++x)
        for (int y = 0; y < 15; ++y) {
            if (chessBord[x][y] != playe)
                continue;
            const extents d = extentwalks(x, y);
            if (!d.room())
                continue;
            const runs s = runscan(x, y);
            for (const group& g : groups)
                for (int first = 0; first < 8; first += 2) {
                    const int extent = d.of(first / 2);
                    if (extent <= 4 || s.run(first) != g.run)
                        continue;
                    const int e1 = s.p[first], e2 = s.p[first + 1];
                    if (g.bothEnds) {
                        // A draw of 1 takes the first end, so a low draw takes the second.
                        if (e1 >= 0 && e2 >= 0)
                            write(choose(0, 1) == 1 ? e1 : e2, extent + g.bonus);
                    } else if (e1 >= 0 && e2 < 0) {
                        write(e1, extent + g.bonus);
                    } else if (e2 >= 0 && e1 < 0) {
                        write(e2, extent + g.bonus);
                    }
                }
        }
    return selectBest();
}

int openSpace()
{
    for (int x = 0; x < 15; ++x)
        for (int y = 0; y < 15; ++y) {
            if (chessBord[x][y] != 0)
                continue;
            const extents d = extentwalks(x, y);
            if (!d.room())
                continue;
            int s = 0;
            for (int line = 0; line < 4; ++line)
                if (d.of(line) > 4)
                    s += d.of(line);
            write(x + 15 * y, s);
        }
    return selectBest();
}

int lastFallback()
{
    // A running pick of 0 means no pick yet, so an empty (0, 0) is replaced by the next empty
    // cell without a draw and is kept only when it is the only one.
    int result = 0;
    for (int x = 0; x < 15; ++x)
        for (int y = 0; y < 15; ++y)
            if (chessBord[x][y] == 0) {
                const int e = x + 15 * y;
                result = result == 0 ? e : choose(result, e);
            }
    return result;
}
