#include "chooser/scored.h"

#include "chooser/candidates.h"
#include "chooser/choose.h"
#include "chooser/runscan.h"
#include "chooser/table.h"

namespace {

// How far each line through a stone stays free of the other colour: its own stones and empty
// cells count, gaps included.
struct extents {
    int line[4] = {1, 1, 1, 1};  // dlr, dud, dld, dlu

    int of(int l) const { return line[l]; }
    // Room for a five on at least one line.
    bool room() const { return line[0] > 4 || line[1] > 4 || line[2] > 4 || line[3] > 4; }
};

extents extentwalks(const grid& g, int start)
{
    const int v = g.cell[start];
    extents d;
    // Unrolled, so that each walk's step is a constant.
#pragma GCC unroll 8
    for (int w = 0; w < 8; ++w) {
        const int stride = grid::stride(walks[w]);
        int m = start + stride;  // the walk's current cell (mx, my)
        while (g.cell[m] == v || g.cell[m] == 0) {
            ++d.line[w / 2];
            m += stride;
        }
    }
    return d;
}

// Writes the cell at grid index i into its entry of the candidate table.
void write(const grid& g, int i, int score)
{
    ai[g.code(i)] = {i / grid::width - grid::border, i % grid::width - grid::border, score};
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

int closedThrees(const grid& g, const stones& all, int op)
{
    for (const stone& at : all) {
        if (at.colour != op)
            continue;
        const extents d = extentwalks(g, at.at);
        const runs& s = at.r;
        for (int end = 0; end < 8; ++end)
            if (d.of(end / 2) > 4 && s.run(end) == 3 && s.p[end] >= 0 && s.p[end ^ 1] < 0)
                write(g, s.p[end], 1000);
    }
    return selectBest(g.size * g.size);
}

int ownRuns(const grid& g, const stones& all, int playe)
{
    for (const stone& at : all) {
        if (at.colour != playe)
            continue;
        const extents d = extentwalks(g, at.at);
        if (!d.room())
            continue;
        // A line's run fits one group at most, and the lines through one stone end on different
        // cells, so taking the lines in turn writes what taking the groups in turn would.
        const runs& s = at.r;
        for (int first = 0; first < 8; first += 2) {
            const int extent = d.of(first / 2);
            const int e1 = s.p[first], e2 = s.p[first + 1];
            if (extent <= 4 || (e1 < 0 && e2 < 0))
                continue;
            for (const group& shape : groups) {
                if (s.run(first) != shape.run || shape.bothEnds != (e1 >= 0 && e2 >= 0))
                    continue;
                // A draw of 1 takes the first end, so a low draw takes the second.
                const int e = shape.bothEnds ? (choose(0, 1) == 1 ? e1 : e2) : e1 >= 0 ? e1 : e2;
                write(g, e, extent + shape.bonus);
            }
        }
    }
    return selectBest(g.size * g.size);
}

int openSpace(const grid& g)
{
    // An empty cell's extent on a line is the length of the empty stretch it lies in, the same
    // for every cell of the stretch: each stretch is walked once, from its first cell, and every
    // cell of a stretch of five or more gets its length.
    int s[grid::width * grid::width] = {};
    for (int line = 0; line < 4; ++line) {
        const int d = grid::stride(walks[2 * line + 1]);
        for (int x = 0; x < g.size; ++x)
            for (int y = 0; y < g.size; ++y) {
                const int first = grid::at(x, y);
                if (g.cell[first] != 0 || g.cell[first - d] == 0)
                    continue;
                int length = 1;
                while (g.cell[first + length * d] == 0)
                    ++length;
                if (length > 4)
                    for (int k = 0; k < length; ++k)
                        s[first + k * d] += length;
            }
    }
    for (int x = 0; x < g.size; ++x)
        for (int y = 0; y < g.size; ++y)
            if (const int i = grid::at(x, y); s[i] > 0)
                write(g, i, s[i]);
    return selectBest(g.size * g.size);
}

int lastFallback(const grid& g)
{
    // A running pick of 0 means no pick yet, so an empty (0, 0) is replaced by the next empty
    // cell without a draw and is kept only when it is the only one.
    int result = 0;
    for (int x = 0; x < g.size; ++x)
        for (int y = 0; y < g.size; ++y)
            if (g(x, y) == 0) {
                const int e = x + g.size * y;
                result = result == 0 ? e : choose(result, e);
            }
    return result;
}
