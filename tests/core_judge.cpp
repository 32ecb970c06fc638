/*
 * Tests judgeWiner, which looks at the global board and step and judges the stone at the given
 * cell. The table runs each position in both colours and expects the same answer, so the result
 * says that there is a win, not whose it is. A separate test puts both colours on one line to
 * check that an opposing stone ends a run.
 */
#include <gtest/gtest.h>

#include "core/judge.h"
#include "fixture.h"

namespace {

struct judgeCase {
    const char* name;
    std::vector<std::pair<int, int>> stones;
    int x, y;
    // Set directly instead of counted from the stones, so one stone is enough to test the draw:
    // 223 gives 0 and 224 gives 2.
    int step;
    int expected;
};
// Test names and failure messages show the case by its name.
void PrintTo(const judgeCase& c, std::ostream* os) { *os << c.name; }

class JudgeTest : public testing::TestWithParam<judgeCase> {};

TEST_P(JudgeTest, JudgesTheStoneJustPlaced)
{
    const judgeCase& c = GetParam();
    for (int colour : {1, 2}) {
        clearstate();
        for (auto [x, y] : c.stones)
            chessBord[x][y] = colour;
        step = c.step;
        EXPECT_EQ(judgeWiner(c.x, c.y), c.expected) << "colour " << colour;
    }
}

// In RunsStopAtTheEdge the five cells are neighbours in memory, (2,14) being followed by (3,0), so
// an index running past the edge would count a false five.
const judgeCase cases[] = {
    {"FiveAtTheEdge", {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}, 0, 0, 10, 1},
    {"SixInARowFromTheMiddle", {{3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}}, 5, 5, 10, 1},
    {"OpenFourIsNoWin", {{3, 5}, {4, 5}, {5, 5}, {6, 5}}, 4, 5, 10, 0},
    {"RunsStopAtTheEdge", {{2, 12}, {2, 13}, {2, 14}, {3, 0}, {3, 1}}, 2, 14, 10, 0},
    {"AntiDiagonalFive", {{10, 0}, {9, 1}, {8, 2}, {7, 3}, {6, 4}}, 8, 2, 10, 1},
    {"MainDiagonalFive", {{10, 10}, {11, 11}, {12, 12}, {13, 13}, {14, 14}}, 14, 14, 10, 1},
    {"BrokenRunIsNoWin", {{3, 7}, {4, 7}, {6, 7}, {7, 7}}, 4, 7, 10, 0},
    {"GapFilledWins", {{3, 7}, {4, 7}, {5, 7}, {6, 7}, {7, 7}}, 5, 7, 10, 1},
    {"NoDrawAt223", {{7, 7}}, 7, 7, 223, 0},
    {"DrawAt224", {{7, 7}}, 7, 7, 224, 2},
    {"FiveBeatsTheDraw", {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}}, 1, 3, 224, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, JudgeTest, testing::ValuesIn(cases),
                         [](const auto& info) { return info.param.name; });

TEST(Judge, AnOpposingStoneBreaksTheRun)
{
    clearstate();
    setBoard(R"(
        ...............
        .XXOXX.........
        ...............
        ...............
        ...............
        ...............
        ...............
        ...............
        ...............
        ...............
        ...............
        ...............
        ...............
        ...............
        ...............)");
    EXPECT_EQ(judgeWiner(1, 1), 0);
    // Replaces the O between the two pairs, which makes x 1 to 5 one run of five.
    chessBord[3][1] = 2;
    EXPECT_EQ(judgeWiner(3, 1), 1);
}

}  // namespace
