#include "chooser/forced.h"

#include <array>
#include <bit>
#include <cstddef>
#include <iterator>

#include "chooser/choose.h"
#include "chooser/runscan.h"

namespace {

struct span {
    int lo, hi;
};
constexpr span allCodes{0, 224}, allColumns{0, 14};

// One pattern row around E = p[end], the empty cell just beyond a run, looked at along E's
// outward step d (from the run towards E and on).
struct row {
    int run;            // the exact length of the run on E's line
    int end;            // E is p[end]
    span code;          // E's cell code must lie here...
    span column;        // ...and its first index here, so that every cell read is on the board
    const char* cells;  // E + j*d for j = -3..3: X a stone of c, . empty, - not read
};

// Stages 1 and 2, walked in order.
constexpr row fiveRows[] = {
    // X X X X [E]: a four with room for the fifth stone.
    {4, 0, allCodes, allColumns, "---E---"},
    {4, 1, allCodes, allColumns, "---E---"},
    {4, 2, allCodes, allColumns, "---E---"},
    {4, 3, allCodes, allColumns, "---E---"},
    {4, 4, allCodes, allColumns, "---E---"},
    {4, 5, allCodes, allColumns, "---E---"},
    {4, 6, allCodes, allColumns, "---E---"},
    {4, 7, allCodes, allColumns, "---E---"},
    // X X [E] X X
    {2, 0, {30, 194}, allColumns, "-XXEXX-"},
    {2, 1, {30, 194}, allColumns, "-XXEXX-"},
    {2, 2, allCodes, {2, 12}, "-XXEXX-"},
    {2, 3, allCodes, {2, 12}, "-XXEXX-"},
    {2, 4, {30, 194}, {2, 12}, "-XXEXX-"},
    {2, 5, {30, 194}, {2, 12}, "-XXEXX-"},
    {2, 6, {30, 194}, {2, 12}, "-XXEXX-"},
    {2, 7, {30, 194}, {2, 12}, "-XXEXX-"},
    // X X X [E] X, seen from the three
    {3, 0, {15, 224}, allColumns, "---EX--"},
    {3, 1, {0, 209}, allColumns, "---EX--"},
    {3, 2, allCodes, {1, 14}, "---EX--"},
    {3, 3, allCodes, {0, 13}, "---EX--"},
    {3, 4, {15, 224}, {1, 14}, "---EX--"},
    {3, 5, {0, 209}, {0, 13}, "---EX--"},
    {3, 6, {15, 224}, {0, 13}, "---EX--"},
    {3, 7, {0, 209}, {1, 14}, "---EX--"},
    // X [E] X X X, the same shape seen from the single stone
    {1, 0, {45, 224}, allColumns, "---EXXX"},
    {1, 1, {0, 179}, allColumns, "---EXXX"},
    {1, 2, allCodes, {3, 14}, "---EXXX"},
    {1, 3, allCodes, {0, 11}, "---EXXX"},
    {1, 4, {45, 224}, {3, 14}, "---EXXX"},
    {1, 5, {0, 179}, {0, 11}, "---EXXX"},
    {1, 6, {45, 224}, {0, 11}, "---EXXX"},
    {1, 7, {0, 179}, {3, 14}, "---EXXX"},
};

// Stages 3 and 4 after the open threes, walked in order; a row counts only when both ends of
// its run are empty.
constexpr row splitRows[] = {
    // . X X [E] X . seen from the pair
    {2, 0, {30, 179}, allColumns, ".XXEX.-"},
    {2, 1, {45, 194}, allColumns, ".XXEX.-"},
    {2, 2, allCodes, {2, 11}, ".XXEX.-"},
    {2, 3, allCodes, {3, 12}, ".XXEX.-"},
    {2, 4, {30, 179}, {2, 11}, ".XXEX.-"},
    {2, 5, {45, 194}, {3, 12}, ".XXEX.-"},
    {2, 6, {30, 179}, {3, 12}, ".XXEX.-"},
    {2, 7, {45, 194}, {2, 11}, ".XXEX.-"},
    // . X [E] X X . seen from the single stone
    {1, 0, {45, 194}, allColumns, "-.XEXX."},
    {1, 1, {30, 179}, allColumns, "-.XEXX."},
    {1, 2, allCodes, {3, 12}, "-.XEXX."},
    {1, 3, allCodes, {2, 11}, "-.XEXX."},
    {1, 4, {45, 194}, {3, 12}, "-.XEXX."},
    {1, 5, {30, 179}, {2, 11}, "-.XEXX."},
    {1, 6, {45, 194}, {2, 11}, "-.XEXX."},
    {1, 7, {30, 179}, {3, 12}, "-.XEXX."},
};

constexpr bool inRange(const row& r, int e)
{
    return e >= r.code.lo && e <= r.code.hi && e % 15 >= r.column.lo && e % 15 <= r.column.hi;
}

// The ranges are exactly the end cells whose pattern lies wholly on the board: no row reads off
// the board, and none misses a pattern that touches the edge.
constexpr bool rangesFitTheBoard(const auto& rows)
{
    for (const row& r : rows)
        for (int e = 0; e < 225; ++e) {
            bool fits = true;
            for (int j = -3; j <= 3; ++j)
                if (r.cells[j + 3] == 'X' || r.cells[j + 3] == '.') {
                    const int x = e % 15 + j * walks[r.end].dx, y = e / 15 + j * walks[r.end].dy;
                    fits = fits && x >= 0 && x < 15 && y >= 0 && y < 15;
                }
            if (fits != inRange(r, e))
                return false;
        }
    return true;
}
static_assert(rangesFitTheBoard(fiveRows) && rangesFitTheBoard(splitRows));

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
        for (int j = -3; j <= 3; ++j) {
            const char want = rows[i].cells[j + 3];
            if (want == 'X' || want == '.')
                all[i].cell[all[i].count++] = {j * grid::stride(walks[rows[i].end]), want == 'X'};
        }
    return all;
}
constexpr auto fiveTests = testsOf(fiveRows);
constexpr auto splitTests = testsOf(splitRows);

// The end cell of the first row, in order, that holds around a stone of c with run scan s; -1
// when none does. With bothEnds a row also needs the other end of its run to be empty.
template <std::size_t n>
int firstMatch(const grid& g, const row (&rows)[n], const std::array<tests, n>& t, const runs& s,
               int c, bool bothEnds)
{
    // For each run length, the end cells that exist on a line of that length.
    unsigned endsOn[16] = {};
    for (int end = 0; end < 8; ++end)
        if (s.p[end] >= 0)
            endsOn[s.run(end)] |= 1u << end;
    for (std::size_t block = 0; block < n; block += 8)
        for (unsigned ends = endsOn[rows[block].run]; ends != 0; ends &= ends - 1) {
            const std::size_t i = block + std::countr_zero(ends);
            const row& r = rows[i];
            const int e = s.p[r.end];
            if ((bothEnds && s.p[r.end ^ 1] < 0) || !inRange(r, e))
                continue;
            const int at = grid::at(e % 15, e / 15);
            bool hold = true;
            for (int k = 0; k < t[i].count && hold; ++k)
                hold = g.cell[at + t[i].cell[k].offset] == (t[i].cell[k].stone ? c : 0);
            if (hold)
                return e;
        }
    return -1;
}

}  // namespace

int fiveMove(const grid& g, int c)
{
    for (int x = 0; x < 15; ++x)
        for (int y = 0; y < 15; ++y) {
            if (g(x, y) != c)
                continue;
            const int e = firstMatch(g, fiveRows, fiveTests, runscan(g, x, y), c, false);
            if (e >= 0)
                return e;
        }
    return -1;
}

int threeMove(const grid& g, int c)
{
    for (int x = 0; x < 15; ++x)
        for (int y = 0; y < 15; ++y) {
            if (g(x, y) != c)
                continue;
            const runs s = runscan(g, x, y);
            // [E1] X X X [E2]: an open three, whatever lies one cell further out.
            for (int first = 0; first < 8; first += 2)
                if (s.run(first) == 3 && s.p[first] >= 0 && s.p[first + 1] >= 0)
                    return choose(s.p[first], s.p[first + 1]);
            if (const int e = firstMatch(g, splitRows, splitTests, s, c, true); e >= 0)
                return e;
        }
    return -1;
}
