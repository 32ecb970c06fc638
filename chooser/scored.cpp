#include "chooser/scored.h"

#include <bit>

#include "chooser/candidates.h"
#include "chooser/choose.h"
#include "chooser/runscan.h"
#include "chooser/table.h"

namespace {

// The extent of a stone's line: how far the line through the stone at grid index `start` stays
// free of the other colour, its own stones and empty cells counted, gaps included; from 1 to
// the board's size. A line has room for a five when its extent is more than 4. Only the lines
// that could score are walked.
int extent(const grid& g, int start, int line)
{
    const int v = g.cell[start];
    int d = 1;  // dlr, dud, dld or dlu
    for (int w = 2 * line; w < 2 * line + 2; ++w) {
        const int stride = grid::stride(walks[w]);
        // v or empty: no bit that v lacks (the other colour has one, the border both).
        for (int m = start + stride; (g.cell[m] & ~v) == 0; m += stride)  // (mx, my)
            ++d;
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
    // Every score written is positive, so a stage that writes nothing leaves the cleared table,
    // whose selection scan finds no candidate (and its best entry stays cleared): it is skipped.
    bool found = false;
    for (const stone& at : all.of(op)) {
        const runs& s = at.r;
        for (unsigned ends = s.endsOn[3]; ends != 0; ends &= ends - 1) {
            const int end = std::countr_zero(ends);
            if (s.p[end ^ 1] < 0 && extent(g, at.at, end / 2) > 4) {
                write(g, s.p[end], 1000);
                found = true;
            }
        }
    }
    return found ? selectBest(g.size * g.size) : -1;
}

int ownRuns(const grid& g, const stones& all, int playe)
{
    bool found = false;  // as in stage 5
    for (const stone& at : all.of(playe)) {
        // A line's run fits one group at most, and the lines through one stone end on different
        // cells, so taking the lines in turn writes what taking the groups in turn would.
        const runs& s = at.r;
        // Only runs of one to three stones with an end cell make a group.
        const unsigned scoring = s.endsOn[1] | s.endsOn[2] | s.endsOn[3];
        // The lines with a scoring end, by the bit of their first end.
        for (unsigned lines = (scoring | scoring >> 1) & 0x55; lines != 0; lines &= lines - 1) {
            const int first = std::countr_zero(lines);
            const int e1 = s.p[first], e2 = s.p[first + 1];
            for (const group& shape : groups) {
                if (s.run(first) != shape.run || shape.bothEnds != (e1 >= 0 && e2 >= 0))
                    continue;
                const int room = extent(g, at.at, first / 2);
                if (room <= 4)
                    break;
                // A draw of 1 takes the first end, so a low draw takes the second.
                const int e = !shape.bothEnds ? (e1 >= 0 ? e1 : e2) : choose(0, 1) == 1 ? e1 : e2;
                write(g, e, room + shape.bonus);
                found = true;
                break;
            }
        }
    }
    return found ? selectBest(g.size * g.size) : -1;
}

int openSpace(const grid& g)
{
    // An empty cell's extent on a line is the length of the empty stretch it lies in, the same
    // for every cell of the stretch: each stretch is walked once, from its first cell, and every
    // cell of a stretch of five or more gets its length.
    int s[grid::width * grid::width] = {};
    for (int x = 0; x < g.size; ++x)
        for (int y = 0; y < g.size; ++y) {
            const int i = grid::at(x, y);
            if (g.cell[i] != 0)
                continue;
            for (int line = 0; line < 4; ++line) {
                const int d = grid::stride(walks[2 * line + 1]);
                if (g.cell[i - d] == 0)
                    continue;  // not the stretch's first cell
                int length = 1;
                while (g.cell[i + length * d] == 0)
                    ++length;
                if (length > 4)
                    for (int k = 0; k < length; ++k)
                        s[i + k * d] += length;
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
