#include "engine/position.h"

#include <cstring>

namespace {

// What one line's kind is worth to its colour, from none up to five.
constexpr int kindValue[9] = {0, 1, 4, 12, 12, 40, 50, 200, 1000};
// What the four lines together add: a double threat is worth more than its lines.
constexpr int threatValue[7] = {0, 0, 150, 0, 500, 800, 0};

constexpr uint64_t mix(uint64_t z)
{
    z += 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

}  // namespace

uint64_t zobrist(int i, int c) { return mix(uint64_t(i) * 4 + uint64_t(c)); }

position::position(int n)
{
    std::memset(this, 0, sizeof *this);
    size = n < 5 ? 5 : n > maxSize ? maxSize : n;
    std::memset(cell, edge, sizeof cell);
    empties = size * size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            cell[at(x, y)] = 0;
    // The border as every cell's neighbour.
    for (int i = 0; i < cells; ++i)
        if (cell[i] == edge)
            for (int d = 0; d < 4; ++d)
                for (int k = -4; k <= 4; ++k) {
                    const int j = i - k * strides[d];
                    if (k != 0 && j >= 0 && j < cells)
                        keys[j][d] = uint16_t(keys[j][d] | (edge << (2 * slotOf(k))));
                }
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int i = at(x, y);
            for (int c = 1; c <= 2; ++c)
                for (int d = 0; d < 4; ++d)
                    kinds[c][i][d] = kindOf(keys[i][d], c);
            score(i);
            count(i, 1);
        }
}

// The value and threat of an empty cell from its kinds.
void position::score(int i)
{
    for (int c = 1; c <= 2; ++c) {
        const uint8_t* k = kinds[c][i];
        values[c][i] = int16_t(kindValue[k[0]] + kindValue[k[1]] + kindValue[k[2]] + kindValue[k[3]]);
        threats[c][i] = threatOfCounts(kindCount[k[0]] + kindCount[k[1]] + kindCount[k[2]] + kindCount[k[3]]);
        values[c][i] = int16_t(values[c][i] + threatValue[threats[c][i]]);
    }
}

void position::count(int i, int sign)
{
    for (int c = 1; c <= 2; ++c) {
        sum[c] += sign * values[c][i];
        counts[c][threats[c][i]] += sign;
    }
}

// Cell i takes code c (0 clears it): every cell within four steps along a line of i reads its
// neighbours anew, and an empty one its kind along that line, its value and its threat.
void position::place(int i, int c)
{
    for (int d = 0; d < 4; ++d)
        for (int k = -4; k <= 4; ++k) {
            if (k == 0)
                continue;
            const int j = i + k * strides[d];
            const int shift = 2 * slotOf(-k);
            keys[j][d] = uint16_t((keys[j][d] & ~(3u << shift)) | (unsigned(c) << shift));
            if (cell[j] != 0)
                continue;
            count(j, -1);
            kinds[1][j][d] = kindOf(keys[j][d], 1);
            kinds[2][j][d] = kindOf(keys[j][d], 2);
            score(j);
            count(j, 1);
        }
}

void position::make(int i, int c)
{
    count(i, -1);
    cell[i] = int8_t(c);
    place(i, c);
    hash ^= zobrist(i, c);
    moves[stones++] = i;
    --empties;
}

void position::unmake()
{
    const int i = moves[--stones];
    const int c = cell[i];
    cell[i] = 0;
    place(i, 0);
    for (int d = 0; d < 4; ++d)
        for (int s = 1; s <= 2; ++s)
            kinds[s][i][d] = kindOf(keys[i][d], s);
    score(i);
    count(i, 1);
    hash ^= zobrist(i, c);
    ++empties;
}

void position::block(int i)
{
    count(i, -1);
    cell[i] = edge;
    place(i, edge);
    hash ^= zobrist(i, edge);
    --empties;
}
bool position::has(int c, threat t) const
{
    for (int k = t; k <= makesFive; ++k)
        if (counts[c][k] > 0)
            return true;
    return false;
}

int position::eval(int c) const
{
    // The side to move plays first: its threats count for a little more.
    return sum[c] * 6 / 5 - sum[3 - c];
}

bool position::fiveOnBoard() const
{
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int i = at(x, y), c = cell[i];
            if (c != 1 && c != 2)
                continue;
            for (int d = 0; d < 4; ++d) {
                int run = 1;
                while (run < 5 && cell[i + run * strides[d]] == c)
                    ++run;
                if (run >= 5)
                    return true;
            }
        }
    return false;
}
