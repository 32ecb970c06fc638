// The engine's board: what make keeps up to date stone by stone is what a board built afresh
// from the same stones reads, and unmake returns every figure to what it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>

#include "engine_board.h"

namespace {

// Everything the board keeps but the order of its moves.
void expectSame(const position& a, const position& b)
{
    EXPECT_EQ(a.hash, b.hash);
    EXPECT_EQ(a.empties, b.empties);
    EXPECT_EQ(0, std::memcmp(a.cell, b.cell, sizeof a.cell));
    EXPECT_EQ(0, std::memcmp(a.keys, b.keys, sizeof a.keys));
    EXPECT_EQ(0, std::memcmp(a.sum, b.sum, sizeof a.sum));
    EXPECT_EQ(0, std::memcmp(a.counts, b.counts, sizeof a.counts));
    EXPECT_EQ(a.eval(1), b.eval(1));
    EXPECT_EQ(a.eval(2), b.eval(2));
    for (int i = 0; i < position::cells; ++i)
        if (a.cell[i] == 0)
            for (int c = 1; c <= 2; ++c) {
                ASSERT_EQ(a.valueAt(i, c), b.valueAt(i, c)) << "cell " << a.x(i) << "," << a.y(i);
                ASSERT_EQ(a.threatAt(i, c), b.threatAt(i, c)) << "cell " << a.x(i) << "," << a.y(i);
                for (int d = 0; d < 4; ++d)
                    ASSERT_EQ(a.kindAt(i, d, c), b.kindAt(i, d, c));
            }
}

class positionMoves : public testing::TestWithParam<int> {};

// A game of random moves near the centre, with a few cells nobody may play: after each stone
// the board matches one built from the same stones in another order, and taking every stone
// back gives the board it started from.
TEST_P(positionMoves, MakeMatchesAFreshBoardAndUnmakeRestoresIt)
{
    const int size = GetParam();
    std::mt19937 draw{unsigned(size)};
    auto start = std::make_unique<position>(size);
    start->block(position::at(0, 0));
    start->block(position::at(size - 1, size / 2));
    auto p = std::make_unique<position>(*start);
    std::vector<std::pair<int, int>> made;
    for (int n = 0; n < size * 3; ++n) {
        const int x = int(draw() % unsigned(size)), y = int(draw() % unsigned(size));
        const int i = position::at(x, y);
        if (p->cell[i] != 0)
            continue;
        const int c = 1 + n % 2;
        p->make(i, c);
        made.push_back({i, c});
        auto fresh = std::make_unique<position>(*start);
        auto sorted = made;
        std::sort(sorted.begin(), sorted.end());
        for (auto [j, s] : sorted)
            fresh->make(j, s);
        expectSame(*p, *fresh);
        if (HasFatalFailure())
            return;
    }
    for (size_t n = 0; n < made.size(); ++n)
        p->unmake();
    expectSame(*p, *start);
}

INSTANTIATE_TEST_SUITE_P(, positionMoves, testing::Values(15, 20, 22, 5),
                         [](const auto& info) { return "Size" + std::to_string(info.param); });

// The line kinds of a few shapes, read at the cell the stone would go to.
struct shape {
    const char* name;
    const char* row;  // one row of 15 cells; '*' the cell read, for black
    kind expected;
};

const shape shapes[] = {
    {"Five", "...XX*XX.......", five},
    {"SixCountsAsFive", "..XXX*XX.......", five},
    {"OpenFour", "....XX*X.......", openFour},
    {"BrokenDoubleFour", "..X.X*X.X......", openFour},
    {"FourClosedByStone", "...OXX*X.......", four},
    {"FourClosedByEdge", "*XXX...........", four},
    {"BrokenFour", "...X.X*X.......", four},
    {"OpenThree", ".....X*X.......", openThree},
    {"BrokenOpenThree", "....X.*X.......", openThree},
    {"ClosedThree", "....OX*X.......", three},
    {"NoRoomForFive", "O.X*XO.........", none},
    {"OpenTwo", "......*X.......", openTwo},
};

class lineKinds : public testing::TestWithParam<shape> {};

TEST_P(lineKinds, ReadAsTheShapeIs)
{
    std::string rows(7 * 15, '.');
    rows += GetParam().row;
    rows += std::string(7 * 15, '.');
    const int x = int(rows.find('*')) - 7 * 15;
    rows[rows.find('*')] = '.';
    const position p = drawn(rows);
    EXPECT_EQ(p.kindAt(position::at(x, 7), 0, 2), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(, lineKinds, testing::ValuesIn(shapes), [](const auto& info) { return info.param.name; });

}  // namespace
