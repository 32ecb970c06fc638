// Two brain programs play a whole game against each other, as a manager would run them: one
// begins as black, and each move is passed to the other as TURN. Every move must be a legal
// one, and the game must end in a five or on a full board.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "brain_process.h"
#include "core/judge.h"
#include "core/state.h"

namespace {

TEST(brainSelfplay, PlaysALegalGameToItsEnd)
{
    clearstate();
    brainProcess black, white;
    ASSERT_TRUE(black.send("START 15\n") && white.send("START 15\n"));
    ASSERT_EQ(black.line(), "OK");
    ASSERT_EQ(white.line(), "OK");

    ASSERT_TRUE(black.send("BEGIN\n"));
    brainProcess* toMove = &black;
    int colour = 2;
    bool five = false;
    while (!five && step < 225) {
        auto said = toMove->line();
        ASSERT_TRUE(said) << "no answer after " << step << " stones";
        int x = -1, y = -1, used = 0;
        ASSERT_TRUE(std::sscanf(said->c_str(), "%d,%d%n", &x, &y, &used) == 2 && used == int(said->size()))
            << "move " << step + 1 << " is not x,y: " << *said;
        ASSERT_TRUE(onBoard(x, y)) << "move " << step + 1 << " off the board: " << *said;
        ASSERT_EQ(chessBord[x][y], 0) << "move " << step + 1 << " on a taken cell: " << *said;
        chessBord[x][y] = colour;
        ++step;
        // judgeWiner's draw at 224 stones is the game's own rule; a manager plays on to the full board.
        five = judgeWiner(x, y) == 1;
        if (five || step == 225)
            break;
        toMove = toMove == &black ? &white : &black;
        colour = 3 - colour;
        ASSERT_TRUE(toMove->send("TURN " + *said + "\n"));
    }
    if (five)
        std::printf("%s won with stone %d\n", colour == 2 ? "black" : "white", step);

    for (auto* brain : {&black, &white}) {
        ASSERT_TRUE(brain->send("END\n"));
        EXPECT_EQ(brain->exitStatus(std::chrono::seconds(5)), 0);
    }
}

}  // namespace
