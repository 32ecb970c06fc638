// Two brain programs play a whole game against each other, as a manager would run them: one
// begins as black, and each move is passed to the other as TURN. Every move must be a legal
// one, and the game must end in a five or on a full board, on the game's board and on others.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "brain_process.h"

namespace {

// Whether the stone at (x, y) lies in five or more of its own colour along a line.
bool five(const std::vector<std::vector<int>>& board, int x, int y)
{
    const int size = static_cast<int>(board.size());
    const auto same = [&](int cx, int cy) {
        return cx >= 0 && cx < size && cy >= 0 && cy < size && board[cx][cy] == board[x][y];
    };
    for (auto [dx, dy] : {std::pair{1, 0}, {0, 1}, {1, 1}, {1, -1}}) {
        int run = 1;
        for (int k = 1; same(x + k * dx, y + k * dy); ++k)
            ++run;
        for (int k = 1; same(x - k * dx, y - k * dy); ++k)
            ++run;
        if (run >= 5)
            return true;
    }
    return false;
}

class brainSelfplay : public testing::TestWithParam<int> {};

TEST_P(brainSelfplay, PlaysALegalGameToItsEnd)
{
    const int size = GetParam();
    const std::string start = "START " + std::to_string(size) + "\n";
    std::vector<std::vector<int>> board(size, std::vector<int>(size, 0));
    int stones = 0;
    brainProcess black, white;
    ASSERT_TRUE(black.send(start) && white.send(start));
    ASSERT_EQ(black.line(), "OK");
    ASSERT_EQ(white.line(), "OK");

    ASSERT_TRUE(black.send("BEGIN\n"));
    brainProcess* toMove = &black;
    int colour = 2;
    bool won = false;
    while (true) {
        auto said = toMove->line();
        ASSERT_TRUE(said) << "no answer after " << stones << " stones";
        int x = -1, y = -1, used = 0;
        ASSERT_TRUE(std::sscanf(said->c_str(), "%d,%d%n", &x, &y, &used) == 2 && used == int(said->size()))
            << "move " << stones + 1 << " is not x,y: " << *said;
        ASSERT_TRUE(x >= 0 && x < size && y >= 0 && y < size) << "move " << stones + 1 << " off the board: " << *said;
        ASSERT_EQ(board[x][y], 0) << "move " << stones + 1 << " on a taken cell: " << *said;
        if (stones == 0) {
            EXPECT_EQ(*said, std::to_string(size / 2) + "," + std::to_string(size / 2));
        }
        board[x][y] = colour;
        ++stones;
        won = five(board, x, y);
        if (won || stones == size * size)
            break;
        toMove = toMove == &black ? &white : &black;
        colour = 3 - colour;
        ASSERT_TRUE(toMove->send("TURN " + *said + "\n"));
    }
    std::printf("%dx%d: %s\n", size, size,
                won ? (colour == 2 ? "black won" : "white won") : "the board is full");

    for (auto* brain : {&black, &white}) {
        ASSERT_TRUE(brain->send("END\n"));
        EXPECT_EQ(brain->exitStatus(std::chrono::seconds(5)), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(, brainSelfplay, testing::Values(15, 20, 22, 7, 5),
                         [](const auto& info) {
                             return std::to_string(info.param) + "x" + std::to_string(info.param);
                         });

}  // namespace
