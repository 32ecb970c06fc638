#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "chooser/choose.h"
#include "chooser/eplay.h"
#include "chooser/grid.h"
#include "core/judge.h"
#include "fixture.h"

namespace {

class Play : public testing::Test {
protected:
    void TearDown() override { pinSecond(std::nullopt); }
};

// On any board, sparse or crowded, the answer is an empty cell, or -1 when there is none; and
// the board is left as it was. The one exception is black's opening at step 0, the centre, which
// is given without a look at the board.
TEST_F(Play, AnswerIsAnEmptyCellOfAnyBoard)
{
    std::mt19937 random(20240611);
    for (int round = 0; round < 3000; ++round) {
        const double density = std::uniform_real_distribution<>(0.0, 1.0)(random);
        const int full = round % 100 == 0;  // now and then a board with no empty cell
        for (auto& column : chessBord)
            for (auto& cell : column)
                cell = full || std::uniform_real_distribution<>(0.0, 1.0)(random) < density
                           ? 1 + static_cast<int>(random() % 2)
                           : 0;
        step = static_cast<int>(random() % 226);
        const int playe = 1 + static_cast<int>(random() % 2);
        pinSecond(random() % 4000000000u);

        int32_t before[15][15];
        std::memcpy(before, chessBord, sizeof before);
        int empty = 0;
        for (auto& column : chessBord)
            for (int cell : column)
                empty += cell == 0;

        const int cell = eplay(playe);
        ASSERT_EQ(std::memcmp(before, chessBord, sizeof before), 0) << "round " << round;
        if (empty == 0) {
            ASSERT_EQ(cell, -1) << "round " << round;
        } else if (step == 0 && playe == 2) {
            ASSERT_EQ(cell, 112) << "round " << round;
        } else {
            ASSERT_GE(cell, 0) << "round " << round;
            ASSERT_LT(cell, 225) << "round " << round;
            ASSERT_EQ(chessBord[cell % 15][cell / 15], 0) << "round " << round << " cell " << cell;
        }
    }
}

// Whole games of the machine against itself, each move in a second of its own, until a five or
// the draw: every move lands on an empty cell.
TEST_F(Play, SelfPlayNeverPlaysOnATakenCell)
{
    std::vector<std::time_t> starts = {0, 123456, 1700000000, 4294967290};
    for (std::time_t start = 5000; start < 5000 + 60 * 7; start += 7)
        starts.push_back(start);
    for (std::time_t start : starts) {
        clearstate();
        int result = 0;
        while (result == 0) {
            pinSecond(start + step);
            const int cell = eplay(player);
            ASSERT_TRUE(cell >= 0 && chessBord[cell % 15][cell / 15] == 0)
                << "start " << start << " step " << step << " cell " << cell;
            chessBord[cell % 15][cell / 15] = player;
            ++step;
            result = judgeWiner(cell % 15, cell / 15);
            player = player == 2 ? 1 : 2;
        }
        EXPECT_TRUE(result == 1 || step == 224) << "start " << start;
    }
}

// The same on every board size the brain plays, 5 to 22: an empty cell, -1 on a full board,
// the centre for black at step 0; and a four of either colour is completed or blocked wherever
// it lies, the far edges of the larger boards included.
TEST_F(Play, EverySizeAnswersAnEmptyCell)
{
    std::mt19937 random(5222);
    for (int size = 5; size <= grid::maxSize; ++size)
        for (int round = 0; round < 300; ++round) {
            const unsigned density = round % 101;  // in hundredths
            grid g(size);
            int empty = 0;
            for (int x = 0; x < size; ++x)
                for (int y = 0; y < size; ++y) {
                    g.put(x, y, random() % 100 < density ? 1 + static_cast<int>(random() % 2) : 0);
                    empty += g(x, y) == 0;
                }
            const int stones = size * size - empty;
            const int at = round % 7 == 0 ? 0 : stones;
            const int playe = 1 + round % 2;
            pinSecond(random() % 4000000000u);
            const int cell = eplay(g, playe, at);
            const std::string where = "size " + std::to_string(size) + " round " + std::to_string(round);
            if (empty == 0) {
                ASSERT_EQ(cell, -1) << where;
            } else if (at == 0 && playe == 2) {
                ASSERT_EQ(cell, size / 2 + size * (size / 2)) << where;
            } else {
                ASSERT_TRUE(cell >= 0 && cell < size * size) << where;
                ASSERT_EQ(g(cell % size, cell / size), 0) << where << " cell " << cell;
            }
        }
}

TEST_F(Play, FourInTheFarCornerOfEverySize)
{
    for (int size = 5; size <= grid::maxSize; ++size)
        for (int playe : {1, 2}) {
            const int far = size - 1;
            // Own four down the last column, up against the far corner: complete it.
            grid own(size);
            for (int y = far - 3; y <= far; ++y)
                own.put(far, y, playe);
            own.put(0, 0, 3 - playe);
            EXPECT_EQ(eplay(own, playe, 5), far + size * (far - 4)) << "size " << size;
            // The opponent's four along the last row: block it.
            grid their(size);
            for (int x = far - 3; x <= far; ++x)
                their.put(x, far, 3 - playe);
            their.put(0, 0, playe);
            their.put(0, 2, playe);
            EXPECT_EQ(eplay(their, playe, 6), far - 4 + size * far) << "size " << size;
        }
}

}  // namespace
