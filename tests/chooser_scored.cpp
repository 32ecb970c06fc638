#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "chooser/choose.h"
#include "chooser/eplay.h"
#include "chooser/grid.h"
#include "chooser/scored.h"
#include "chooser/table.h"
#include "fixture.h"

namespace {

using points = std::vector<std::pair<int, int>>;

int answer(int playe, bool high)
{
    pinSecond(secondWithDraw(high));
    const int cell = eplay(playe);
    pinSecond(std::nullopt);
    return cell;
}

struct scoredCase {
    const char* name;
    int playe;
    points own, op;  // points of playe and of the opponent
    int low, high;   // the answer on a low and on a high draw
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const scoredCase& c, std::ostream* out)
{
    *out << c.name;
}

class Scored : public testing::TestWithParam<scoredCase> {};

TEST_P(Scored, AnswersOnBothDraws)
{
    const scoredCase& c = GetParam();
    clearstate();
    for (auto [x, y] : c.own)
        chessBord[x][y] = c.playe;
    for (auto [x, y] : c.op)
        chessBord[x][y] = 3 - c.playe;
    step = static_cast<int>(c.own.size() + c.op.size());
    EXPECT_EQ(answer(c.playe, false), c.low);
    EXPECT_EQ(answer(c.playe, true), c.high);
}

const scoredCase scoredCases[] = {
    // Open space: the centre alone scores 60 on an empty board.
    {"EmptyBoardWhiteTakesTheCentre", 1, {}, {}, 112, 112},
    // Eight cells a knight's move from a lone stone tie at 56.
    {"KnightsMovesTie", 1, {}, {{7, 7}}, 81, 143},
    {"ClosedThreeWithRoomIsBlocked", 1, {{7, 4}}, {{7, 5}, {7, 6}, {7, 7}}, 127, 127},
    {"TwoClosedThreesTie", 1, {{2, 4}, {10, 12}}, {{2, 5}, {2, 6}, {2, 7}, {10, 9}, {10, 10}, {10, 11}},
     122, 130},
    // Only four cells free of white between (7, 8) and (7, 13): the three is no threat, and
    // white's own single points decide (group C, the row through each stone scoring 315).
    {"ClosedThreeWithoutRoomIsLeft", 1, {{7, 8}, {7, 13}}, {{7, 10}, {7, 11}, {7, 12}}, 128, 201},
    // An open two: a low draw writes its second end, a high draw its first.
    {"OpenTwo", 2, {{7, 7}, {8, 7}}, {{3, 3}}, 114, 111},
    // On a low draw the open two's second end 175 (1014) is written again by (9, 11) as an open
    // single stone (315); the first of the cells left at 315 wins.
    {"ALaterWriteWins", 2, {{8, 9}, {9, 10}, {9, 11}}, {{9, 9}}, 158, 127},
};

INSTANTIATE_TEST_SUITE_P(Cases, Scored, testing::ValuesIn(scoredCases),
                         [](const auto& info) { return info.param.name; });

TEST(Scored, ALaterWriteReplacesAHigherScore)
{
    clearstate();
    chessBord[8][9] = chessBord[9][10] = chessBord[9][11] = 2;
    chessBord[9][9] = 1;
    step = 4;
    ASSERT_EQ(answer(2, false), 158);
    // The table that the last stage, own runs, left behind.
    EXPECT_EQ(ai[175].score, 315);
    EXPECT_EQ(ai[158].score, 315);
    EXPECT_EQ(ai[160].score, 315);
    EXPECT_EQ(std::max_element(std::begin(ai), std::end(ai),
                               [](const eplayer& a, const eplayer& b) { return a.score < b.score; })
                  ->score,
              315);
}

TEST(Scored, AThreeWithoutRoomScoresNothingAsAThreat)
{
    clearstate();
    chessBord[7][10] = chessBord[7][11] = chessBord[7][12] = 2;
    chessBord[7][8] = chessBord[7][13] = 1;
    clearai();
    const grid g;
    EXPECT_EQ(closedThrees(g, stones(g), 2), -1);
}

// Black and white in pairs along every line: no line has room for a five anywhere.
constexpr const char* crowded = R"(
    XXOOXXOOXXOOXXO
    OOXXOOXXOOXXOOX
    XXOOXXOOXXOOXXO
    OOXXOOXXOOXXOOX
    XXOOXXOOXXOOXXO
    OOXXOOXXOOXXOOX
    XXOOXXOOXXOOXXO
    OOXXOOXXOOXXOOX
    XXOOXXOOXXOOXXO
    OOXXOOXXOOXXOOX
    XXOOXXOOXXOOXXO
    OOXXOOXXOOXXOOX
    XXOOXXOOXXOOXXO
    OOXXOOXXOOXXOOX
    XXOOXXOOXXOOXXO)";

struct fallbackCase {
    const char* name;
    points empty;  // the only empty cells
    int low, high;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const fallbackCase& c, std::ostream* out)
{
    *out << c.name;
}

class LastFallback : public testing::TestWithParam<fallbackCase> {};

TEST_P(LastFallback, PicksAnEmptyCellInScanOrder)
{
    const fallbackCase& c = GetParam();
    for (int playe : {1, 2}) {
        setBoard(crowded);
        for (auto [x, y] : c.empty)
            chessBord[x][y] = 0;
        step = 225 - static_cast<int>(c.empty.size());
        EXPECT_EQ(answer(playe, false), c.low) << "player " << playe;
        EXPECT_EQ(answer(playe, true), c.high) << "player " << playe;
    }
}

const fallbackCase fallbackCases[] = {
    // (0, 0) is passed over without a draw; the scan runs x first, so (9, 2) is the last.
    {"CornerFirst", {{0, 0}, {3, 4}, {9, 2}}, 63, 39},
    {"ScanOrderNotCodeOrder", {{3, 4}, {9, 2}, {12, 1}}, 63, 27},
    {"LoneCorner", {{0, 0}}, 0, 0},
    {"LoneCellAtTheEnd", {{14, 14}}, 224, 224},
    {"LoneCellInTheMiddle", {{7, 7}}, 112, 112},
};

INSTANTIATE_TEST_SUITE_P(Cases, LastFallback, testing::ValuesIn(fallbackCases),
                         [](const auto& info) { return info.param.name; });

TEST(Eplay, FullBoardHasNoMove)
{
    setBoard(crowded);
    for (int playe : {1, 2})
        for (int s : {0, 224, 225}) {
            step = s;
            EXPECT_EQ(answer(playe, false), -1) << "player " << playe << " step " << s;
            EXPECT_EQ(answer(playe, true), -1) << "player " << playe << " step " << s;
        }
}

// Black's first move is the centre, whatever the board holds; only with both conditions.
TEST(Eplay, OpeningRule)
{
    const struct {
        const char* name;
        int step, playe, expected;
    } cases[] = {
        {"BlackAtStepZero", 0, 2, 112},
        {"BlackLater", 1, 2, 60},  // completes its four at (0, 4)
        {"WhiteAtStepZero", 0, 1, 60},  // blocks it
    };
    for (const auto& c : cases) {
        clearstate();
        for (int y = 0; y < 4; ++y)
            chessBord[0][y] = 2;
        step = c.step;
        for (bool high : {false, true})
            EXPECT_EQ(answer(c.playe, high), c.expected) << c.name;
    }
}

}  // namespace
