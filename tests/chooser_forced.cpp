#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "chooser/choose.h"
#include "chooser/eplay.h"
#include "chooser/forced.h"
#include "chooser/grid.h"
#include "fixture.h"

namespace {

using points = std::vector<std::pair<int, int>>;

// A forced stage on the game's board, as the machine player runs it.
using stage = int (*)(const grid&, const stones&, int);
int run(stage forced, int colour)
{
    const grid g;
    return forced(g, stones(g), colour);
}

void place(const points& at, int code)
{
    for (auto [x, y] : at)
        chessBord[x][y] = code;
}

int answer(int playe, bool high)
{
    pinSecond(secondWithDraw(high));
    const int cell = eplay(playe);
    pinSecond(std::nullopt);
    return cell;
}

// X is the machine's colour (black, 2), O the opponent's.
struct forcedCase {
    const char* name;
    points x, o;
    int low, high;  // the answer on a low and on a high draw
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const forcedCase& c, std::ostream* out)
{
    *out << c.name;
}

class Forced : public testing::TestWithParam<forcedCase> {};

TEST_P(Forced, AnswersOnBothDraws)
{
    const forcedCase& c = GetParam();
    clearstate();
    place(c.x, 2);
    place(c.o, 1);
    step = 9;
    EXPECT_EQ(answer(2, false), c.low);
    EXPECT_EQ(answer(2, true), c.high);
}

const forcedCase forcedCases[] = {
    {"OpenFourTakesItsFirstEnd", {{3, 7}, {4, 7}, {5, 7}, {6, 7}}, {}, 107, 107},
    {"FourAgainstTheEdge", {{6, 0}, {6, 1}, {6, 2}, {6, 3}}, {}, 66, 66},
    {"TwoGapTwo", {{2, 2}, {3, 3}, {5, 5}, {6, 6}}, {}, 64, 64},
    {"OneGapThreeAlongTheColumn", {{9, 3}, {9, 5}, {9, 6}, {9, 7}}, {}, 69, 69},
    // The single stone (3, 9) comes before the column of the four in scan order.
    {"OneGapThreeSeenFromTheSingleStone",
     {{3, 9}, {5, 9}, {6, 9}, {7, 9}, {4, 0}, {4, 1}, {4, 2}, {4, 3}}, {}, 139, 139},
    // And here the three (2, 9)..(4, 9) comes before the four in column 5.
    {"ThreeGapOneSeenFromTheThree",
     {{2, 9}, {3, 9}, {4, 9}, {6, 9}, {5, 0}, {5, 1}, {5, 2}, {5, 3}}, {}, 140, 140},
    // A run does not go on past the edge into the next column: (2, 14) and (3, 0) are apart.
    {"RunsStopAtTheEdge", {{2, 11}, {2, 12}, {2, 13}, {2, 14}, {3, 0}, {3, 1}}, {}, 152, 152},
    {"OwnFiveBeforeBlockingOne", {{8, 3}, {9, 3}, {10, 3}, {11, 3}}, {{0, 5}, {0, 6}, {0, 7}, {0, 8}}, 52, 52},
    {"BlockingAFiveBeforeOwnThree", {{7, 5}, {7, 6}, {7, 7}}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}, 15, 15},
    {"OpenThreeEitherEnd", {{7, 5}, {7, 6}, {7, 7}}, {}, 67, 127},
    {"OpponentsOpenThreeEitherEnd", {}, {{7, 5}, {7, 6}, {7, 7}}, 67, 127},
    {"OwnOpenThreeBeforeBlockingOne", {{10, 5}, {10, 6}, {10, 7}}, {{1, 5}, {1, 6}, {1, 7}}, 70, 130},
    {"SplitThreeFillsTheGap", {{7, 3}, {7, 5}, {7, 6}}, {}, 67, 67},
    {"SplitThreeOnTheMainDiagonal", {{4, 4}, {6, 6}, {7, 7}}, {}, 80, 80},
};

INSTANTIATE_TEST_SUITE_P(Cases, Forced, testing::ValuesIn(forcedCases),
                         [](const auto& info) { return info.param.name; });

// Shapes that no forced stage takes, for either side.
TEST(Forced, NoMatch)
{
    const struct {
        const char* name;
        points x, o;
    } cases[] = {
        {"FourClosedByAnOpposingStone", {{6, 0}, {6, 1}, {6, 2}, {6, 3}}, {{6, 4}}},
        {"ThreeClosedOnOneSide", {{7, 5}, {7, 6}, {7, 7}}, {{7, 4}}},
        {"SplitThreeWithItsOuterCellTaken", {{7, 3}, {7, 5}, {7, 6}}, {{7, 2}}},
        {"SplitThreeWithItsOuterCellOffTheBoard", {{7, 0}, {7, 2}, {7, 3}}, {}},
        {"EmptyBoard", {}, {}},
    };
    for (const auto& c : cases) {
        for (int colour : {1, 2}) {
            clearstate();
            place(c.x, colour);
            place(c.o, 3 - colour);
            EXPECT_EQ(run(fiveMove, colour), -1) << c.name;
            EXPECT_EQ(run(fiveMove, 3 - colour), -1) << c.name;
            EXPECT_EQ(run(threeMove, colour), -1) << c.name;
            EXPECT_EQ(run(threeMove, 3 - colour), -1) << c.name;
        }
    }
}

// A shape laid along a line, at every place on the board, in all four lines and both senses:
// the stage must find its gap wherever all of the shape's cells lie on the board, the edges
// included, and must find nothing when a cell that the shape needs lies off the board.
struct shape {
    const char* cells;  // X a stone, . an empty cell that must stay empty, G the gap to fill
    stage forced;
};

void sweep(const shape& s)
{
    const std::string cells = s.cells;
    const int n = static_cast<int>(cells.size());
    const int lines[4][2] = {{0, 1}, {1, 0}, {1, 1}, {1, -1}};
    int found = 0;
    for (const auto& line : lines)
        for (int x0 = -3; x0 < 18; ++x0)
            for (int y0 = -3; y0 < 18; ++y0)
                for (int colour : {1, 2}) {
                    clearstate();
                    bool stonesOnBoard = true, allOnBoard = true;
                    int gap = -1;
                    for (int k = 0; k < n; ++k) {
                        const int x = x0 + k * line[0], y = y0 + k * line[1];
                        const bool on = onBoard(x, y);
                        allOnBoard = allOnBoard && on;
                        if (cells[k] == 'X') {
                            stonesOnBoard = stonesOnBoard && on;
                            if (on)
                                chessBord[x][y] = colour;
                        } else if (cells[k] == 'G') {
                            stonesOnBoard = stonesOnBoard && on;
                            gap = x + 15 * y;
                        }
                    }
                    if (!stonesOnBoard)
                        continue;
                    const int got = run(s.forced, colour);
                    if (allOnBoard) {
                        ++found;
                        ASSERT_EQ(got, gap) << cells << " from (" << x0 << ", " << y0 << ") along ("
                                            << line[0] << ", " << line[1] << ")";
                    } else {
                        ASSERT_EQ(got, -1) << cells << " from (" << x0 << ", " << y0 << ") along ("
                                           << line[0] << ", " << line[1] << ")";
                    }
                }
    EXPECT_GT(found, 0);
}

TEST(Forced, FivesAreFoundAnywhereOnTheBoard)
{
    for (const char* cells : {"XXGXX", "XXXGX", "XGXXX"})
        sweep({cells, fiveMove});
}

TEST(Forced, SplitThreesAreFoundAnywhereOnTheBoard)
{
    for (const char* cells : {".XXGX.", ".XGXX."})
        sweep({cells, threeMove});
}

// A four with one end closed by the edge, at every place along the edges.
TEST(Forced, FourAgainstAnyEdgeTakesItsOpenEnd)
{
    for (int along = 0; along < 15; ++along)
        for (int colour : {1, 2}) {
            const struct {
                int x, y, dx, dy;
            } fours[] = {
                {along, 0, 0, 1}, {along, 14, 0, -1}, {0, along, 1, 0}, {14, along, -1, 0},
            };
            for (const auto& f : fours) {
                clearstate();
                for (int k = 0; k < 4; ++k)
                    chessBord[f.x + k * f.dx][f.y + k * f.dy] = colour;
                const int open = f.x + 4 * f.dx + 15 * (f.y + 4 * f.dy);
                EXPECT_EQ(run(fiveMove, colour), open) << "from (" << f.x << ", " << f.y << ")";
            }
        }
}

}  // namespace
