#include "chooser/forced.h"

#include <array>
#include <bit>
#include <cstddef>
#include <iterator>

#include "chooser/choose.h"
#include "chooser/runscan.h"

namespace {

// One pattern row around E = p[end], the empty cell just beyond a run, looked at along E's
// outward step d (from the run towards E and on). A row whose cells would reach past the edge
// fails on the border, so every row holds wherever its whole pattern lies on the board.
struct row {
    int run;            // the exact length of the run on E's line
    int end;            // E is p[end]
    const char* cells;  // E + j*d for j = -3..3: X a stone of c, . empty, - not read
};

// Stages 1 and 2, walked in order.
constexpr row fiveRows[] = {
    // X X X X [E]: a four with room for the fifth stone.
    {4, 0, "---E---"}, {4, 1, "---E---"}, {4, 2, "---E---"}, {4, 3, "---E---"},
    {4, 4, "---E---"}, {4, 5, "---E---"}, {4, 6, "---E---"}, {4, 7, "---E---"},
    // X X [E] X X
    {2, 0, "-XXEXX-"}, {2, 1, "-XXEXX-"}, {2, 2, "-XXEXX-"}, {2, 3, "-XXEXX-"},
    {2, 4, "-XXEXX-"}, {2, 5, "-XXEXX-"}, {2, 6, "-XXEXX-"}, {2, 7, "-XXEXX-"},
    // X X X [E] X, seen from the three
    {3, 0, "---EX--"}, {3, 1, "---EX--"}, {3, 2, "---EX--"}, {3, 3, "---EX--"},
    {3, 4, "---EX--"}, {3, 5, "---EX--"}, {3, 6, "---EX--"}, {3, 7, "---EX--"},
    // X [E] X X X, the same shape seen from the single stone
    {1, 0, "---EXXX"}, {1, 1, "---EXXX"}, {1, 2, "---EXXX"}, {1, 3, "---EXXX"},
    {1, 4, "---EXXX"}, {1, 5, "---EXXX"}, {1, 6, "---EXXX"}, {1, 7, "---EXXX"},
};

// Stages 3 and 4 after the open threes, walked in order; a row counts only when both ends of
// its run are empty.
constexpr row splitRows[] = {
    // . X X [E] X . seen from the pair
    {2, 0, ".XXEX.-"}, {2, 1, ".XXEX.-"}, {2, 2, ".XXEX.-"}, {2, 3, ".XXEX.-"},
    {2, 4, ".XXEX.-"}, {2, 5, ".XXEX.-"}, {2, 6, ".XXEX.-"}, {2, 7, ".XXEX.-"},
    // . X [E] X X . seen from the single stone
    {1, 0, "-.XEXX."}, {1, 1, "-.XEXX."}, {1, 2, "-.XEXX."}, {1, 3, "-.XEXX."},
    {1, 4, "-.XEXX."}, {1, 5, "-.XEXX."}, {1, 6, "-.XEXX."}, {1, 7, "-.XEXX."},
};

// A picture reaches three cells either side of E, no further than the border is wide.
static_assert(grid::border == 3);

// The rows come in blocks of eight, one run length and one picture for the eight end cells
// p[0] to p[7] in order, which lets a stone pass over a whole block at once.
constexpr bool inBlocks(const auto& rows)
{
    for (std::size_t i = 0; i < std::size(rows); ++i)
        if (rows[i].end != static_cast<int>(i % 8) || rows[i].run != rows[i - i % 8].run)
            return false;
    return std::size(rows) % 8 == 0;
}
static_assert(inBlocks(fiveRows) && inBlocks(splitRows));

constexpr bool runsUpToFour(const auto& rows)
{
    for (const row& r : rows)
        if (r.run < 1 || r.run > 4)
            return false;
    return true;
}
static_assert(runsUpToFour(fiveRows) && runsUpToFour(splitRows));

// A row's cell tests, worked out from its picture at compile time: the cell `offset` away from
// E in the grid must hold a stone of c, or be empty.
struct celltest {
    int offset;
    bool stone;
};
struct tests {
    int count = 0;
    celltest cell[5] = {};
};

template <std::size_t n>
constexpr std::array<tests, n> testsOf(const row (&rows)[n])
{
    std::array<tests, n> all;
    for (std::size_t i = 0; i < n; ++i)
        for (int j : {1, 2, 3, -1, -2, -3}) {  // beyond E first: the run's side holds more often
            const char want = rows[i].cells[j + 3];
            if (want == 'X' || want == '.')
                all[i].cell[all[i].count++] = {j * grid::stride(walks[rows[i].end]), want == 'X'};
        }
    return all;
}
constexpr auto fiveTests = testsOf(fiveRows);
constexpr auto splitTests = testsOf(splitRows);

// The cell code of the end cell of the first row, in order, that holds around a stone of c with
// run scan s; -1 when none does. With bothEnds a row also needs the other end of its run to be empty.
template <std::size_t n>
int firstMatch(const grid& g, const row (&rows)[n], const std::array<tests, n>& t, const runs& s,
               int c, bool bothEnds)
{
    // For each run length a row asks for, the end cells that exist on a line of that length.
    unsigned endsOn[5] = {};
    for (int end = 0; end < 8; ++end)
        if (s.p[end] >= 0 && s.run(end) <= 4)
            endsOn[s.run(end)] |= 1u << end;
    for (std::size_t block = 0; block < n; block += 8)
        for (unsigned ends = endsOn[rows[block].run]; ends != 0; ends &= ends - 1) {
            const std::size_t i = block + std::countr_zero(ends);
            const int e = s.p[rows[i].end];
            if (bothEnds && s.p[rows[i].end ^ 1] < 0)
                continue;
            bool hold = true;
            for (int k = 0; k < t[i].count && hold; ++k)
                hold = g.cell[e + t[i].cell[k].offset] == (t[i].cell[k].stone ? c : 0);
            if (hold)
                return g.code(e);
        }
    return -1;
}

}  // namespace

int fiveMove(const grid& g, const stones& all, int c)
{
    for (const stone& at : all) {
        if (at.colour != c)
            continue;
        if (const int e = firstMatch(g, fiveRows, fiveTests, at.r, c, false); e >= 0)
            return e;
    }
    return -1;
}

int threeMove(const grid& g, const stones& all, int c)
{
    for (const stone& at : all) {
        if (at.colour != c)
            continue;
        const runs& s = at.r;
        // [E1] X X X [E2]: an open three, whatever lies one cell further out.
        for (int first = 0; first < 8; first += 2)
            if (s.run(first) == 3 && s.p[first] >= 0 && s.p[first + 1] >= 0)
                return choose(g.code(s.p[first]), g.code(s.p[first + 1]));
        if (const int e = firstMatch(g, splitRows, splitTests, s, c, true); e >= 0)
            return e;
    }
    return -1;
}
