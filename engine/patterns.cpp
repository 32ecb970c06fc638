#include "engine/patterns.h"

#include <array>
#include <vector>

namespace {

// A line of nine cells around the centre (index 4): 0 empty, 1 own stone, 2 blocked.
using line = std::array<uint8_t, 9>;

bool fiveThrough(const line& l)
{
    int run = 1;
    for (int i = 3; i >= 0 && l[i] == 1; --i)
        ++run;
    for (int i = 5; i < 9 && l[i] == 1; ++i)
        ++run;
    return run >= 5;
}

// The empty cells that make five through the centre, the centre being own.
int winPoints(line l)
{
    int n = 0;
    for (int i = 0; i < 9; ++i)
        if (i != 4 && l[i] == 0) {
            l[i] = 1;
            n += fiveThrough(l);
            l[i] = 0;
        }
    return n;
}

// The centre already own: the best level one more stone (or none) reaches.
kind level(line l, int depth)
{
    if (fiveThrough(l))
        return five;
    const int w = winPoints(l);
    if (w >= 2)
        return openFour;
    if (w == 1)
        return four;
    if (depth == 0)
        return none;
    kind best = none;
    for (int i = 0; i < 9; ++i)
        if (i != 4 && l[i] == 0) {
            l[i] = 1;
            const kind k = level(l, depth - 1);
            l[i] = 0;
            // One step weaker than what the next stone would reach.
            const kind here = k == openFour ? openThree : k == four ? three : k == openThree ? openTwo
                              : k == three ? two : none;
            if (here > best)
                best = here;
        }
    if (best == none) {
        // Room for a five through the centre: a lone stone that still counts for something.
        for (int s = 0; s <= 4; ++s) {
            bool room = true;
            for (int i = s; i < s + 5; ++i)
                room = room && l[i] != 2;
            if (room)
                return one;
        }
    }
    return best;
}

struct tables {
    uint8_t k[3][1 << 16];
    tables()
    {
        // Each line of own, empty and blocked cells once (3^8 of them), then every key read
        // through it for each colour.
        std::vector<uint8_t> byLine(6561);
        for (int t = 0; t < 6561; ++t) {
            line l{};
            for (int i = 0, r = t; i < 9; ++i)
                if (i == 4)
                    l[i] = 1;
                else
                    l[i] = uint8_t(r % 3), r /= 3;
            byLine[t] = level(l, 2);
        }
        for (int key = 0; key < (1 << 16); ++key)
            for (int c = 1; c <= 2; ++c) {
                int t = 0;
                for (int s = 7; s >= 0; --s) {
                    const int v = (key >> (2 * s)) & 3;
                    t = t * 3 + (v == 0 ? 0 : v == c ? 1 : 2);
                }
                k[c][key] = byLine[t];
            }
    }
};

const tables& table()
{
    static const tables t;  // built once, read-only after: safe for engines on several threads
    return t;
}

}  // namespace

const uint8_t* const kindTable[3] = {table().k[0], table().k[1], table().k[2]};

// Three bits a count: fives, open fours, fours and open threes.
const uint16_t kindCount[9] = {0, 0, 0, 0, 0, 1 << 9, 1 << 6, 1 << 3, 1};

namespace {
struct threatCounts {
    uint8_t t[1 << 12];
    threatCounts()
    {
        for (int s = 0; s < (1 << 12); ++s) {
            kind k[4] = {none, none, none, none};
            int n = 0;
            const int c[4] = {s & 7, (s >> 3) & 7, (s >> 6) & 7, (s >> 9) & 7};
            const kind of[4] = {five, openFour, four, openThree};
            for (int j = 0; j < 4; ++j)
                for (int r = 0; r < c[j] && n < 4; ++r)
                    k[n++] = of[j];
            t[s] = threatOf(k);
        }
    }
};
const threatCounts counted;
}  // namespace

const uint8_t* const threatTable = counted.t;

threat threatOf(const kind k[4])
{
    int fives = 0, openFours = 0, fours = 0, threes = 0;
    for (int d = 0; d < 4; ++d) {
        fives += k[d] == five;
        openFours += k[d] == openFour;
        fours += k[d] == four;
        threes += k[d] == openThree;
    }
    if (fives)
        return makesFive;
    if (openFours || fours >= 2)
        return fourFour;
    if (fours && threes)
        return fourThree;
    if (fours)
        return makesFour;
    if (threes >= 2)
        return threeThree;
    return threes ? makesThree : quiet;
}
