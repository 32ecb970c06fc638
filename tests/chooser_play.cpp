#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "chooser/choose.h"
#include "chooser/eplay.h"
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

}  // namespace
