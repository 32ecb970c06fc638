// The machine player's signature on the 15x15 board: its answers to many thousands of positions,
// both colours, both draws, folded into one hash. Any change to what it plays shows here; a
// change that only makes it faster must leave the hash as it is.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "chooser/choose.h"
#include "chooser/eplay.h"
#include "core/judge.h"
#include "core/state.h"

namespace {

// Asks the machine for both colours on both draws in the position on the board.
void answersHere(std::vector<int>& answers)
{
    for (int playe : {1, 2})
        for (bool high : {false, true}) {
            pinSecond(secondWithDraw(high));
            answers.push_back(eplay(playe));
        }
    pinSecond(std::nullopt);
}

// Boards of every density from empty to full, stones of both colours at random; now and then
// at step 0, where black's answer is the centre without a look.
void randomBoards(std::vector<int>& answers)
{
    std::mt19937 random(15151515);  // raw draws only: the same boards with every library
    for (int round = 0; round < 6000; ++round) {
        const unsigned density = round % 101;  // in hundredths
        for (auto& column : chessBord)
            for (auto& cell : column)
                cell = random() % 100 < density ? 1 + static_cast<int>(random() % 2) : 0;
        step = round % 37 == 0 ? 0 : stonesOnBoard();
        answersHere(answers);
    }
}

// Every position of whole machine-against-machine games, each game and move in a second of its
// own, so that the stages meet the shapes of real play.
void gamePositions(std::vector<int>& answers)
{
    for (std::time_t start = 40000; start < 40000 + 60 * 997; start += 997) {
        clearstate();
        for (int result = 0; result == 0;) {
            answersHere(answers);
            pinSecond(start + step);
            const int cell = eplay(player);
            pinSecond(std::nullopt);
            chessBord[cell % 15][cell / 15] = player;
            ++step;
            result = judgeWiner(cell % 15, cell / 15);
            player = player == 2 ? 1 : 2;
        }
    }
}

uint64_t fnv1a(const std::vector<int>& answers)
{
    uint64_t hash = 14695981039346656037u;
    for (int answer : answers)
        for (int byte = 0; byte < 4; ++byte) {
            hash ^= static_cast<uint32_t>(answer) >> (8 * byte) & 0xff;
            hash *= 1099511628211u;
        }
    return hash;
}

// The machine player's answers to the positions above: a change that keeps its play keeps them.
constexpr std::size_t recordedCount = 39096;
constexpr uint64_t recordedHash = 1798418117748852453u;

TEST(Signature, AnswersAsRecorded)
{
    std::vector<int> answers;
    randomBoards(answers);
    gamePositions(answers);
    clearstate();
    EXPECT_EQ(answers.size(), recordedCount);
    EXPECT_EQ(fnv1a(answers), recordedHash) << "the machine player answers differently";
}

}  // namespace
