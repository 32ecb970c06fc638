// The engine's answer: a five of its own before anything, the block of a four, a legal cell on
// every board that has one, a budget of nodes kept to, and a stop from another thread obeyed.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "engine/levels.h"
#include "engine_board.h"

namespace {

const char* const middleGame =
    "...............\n...............\n...............\n...............\n"
    "...............\n......O........\n.......X.......\n......XO.......\n"
    ".....O.X.......\n...............\n...............\n...............\n"
    "...............\n...............\n...............";

// A budget of nodes alone, the same on any machine.
budget nodesOnly(long nodes)
{
    budget b;
    b.ms = 0;
    b.nodes = nodes;
    return b;
}

struct tactic {
    const char* name;
    const char* picture;  // black (X) to move
    std::vector<int> answers;  // the right moves, as cell codes
};

const tactic tactics[] = {
    // Both have a four: black makes its five rather than block.
    {"OwnFiveBeforeTheBlock", "...............\n...............\n...............\n...............\n"
                              "...............\n...OXXXX.......\n...............\n...............\n"
                              ".OOOO..........\n...............\n...............\n...............\n"
                              "...............\n...............\n...............", codes({{8, 5}})},
    {"OwnBrokenFive", "...............\n...............\n...............\n...............\n"
                      "...............\n...............\n...............\n....XX.XX......\n"
                      "...............\n..........OOOO.\n...............\n...............\n"
                      "...............\n...............\n...............", codes({{6, 7}})},
    // White's four on column b is blocked, though black's open three would win a move later.
    {"BlockTheFourOverOwnThree", "...............\n.O.............\n.O.............\n.O.............\n"
                                 ".O.............\n...............\n...............\n......XXX......\n"
                                 "...............\n...............\n...............\n...............\n"
                                 "...............\n...............\n...............", codes({{1, 0}, {1, 5}})},
    {"BlockTheBrokenFour", "...............\n...............\n...............\n...............\n"
                           "...............\n...............\n..O.OOO........\n.....X.........\n"
                           "......X........\n...............\n...............\n...............\n"
                           "...............\n...............\n...............", codes({{3, 6}})},
    // Two fours of white: the game is lost, a block of either is still played.
    {"BlockOneOfTwoFours", "...............\n...............\nXOOOO..........\n...............\n"
                           "...............\n...............\n...............\n...............\n"
                           "..........X....\n..........O....\n..........O....\n..........O....\n"
                           "..........O....\n...............\n...............", codes({{5, 2}, {10, 13}})},
};

class levelTactics : public testing::TestWithParam<std::tuple<tactic, int>> {};

// At every level: no five of its own missed, no four of the opponent's left open.
TEST_P(levelTactics, TakeTheFiveOrBlockTheFour)
{
    const auto& [t, level] = GetParam();
    const position p = drawn(t.picture);
    budget b = levelBudget(level);
    b.ms = 0;  // the nodes alone: the same answer on a busy machine
    const thought answer = think(p, 2, b);
    EXPECT_NE(std::find(t.answers.begin(), t.answers.end(), answer.cell), t.answers.end())
        << "played " << answer.cell % 15 << "," << answer.cell / 15;
}

INSTANTIATE_TEST_SUITE_P(, levelTactics, testing::Combine(testing::ValuesIn(tactics), testing::Range(1, levels + 1)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "Level" +
                                    std::to_string(std::get<1>(info.param));
                         });

// A forced win is played with its proof, which starts with the move.
TEST(think, PlaysAForcedWinWithItsProof)
{
    const position p = drawn("...............\n...............\n...............\n...............\n"
                             "...............\n....OXXX.......\n........X......\n........X......\n"
                             "...............\n...............\n...............\n...............\n"
                             "...............\n...............\n...............");
    const thought t = think(p, 2, nodesOnly(50000));
    ASSERT_FALSE(t.proof.empty());
    EXPECT_EQ(t.cell, t.proof[0]);
    EXPECT_GT(t.score, wonBeyond);
}

TEST(think, KeepsToItsNodeBudgetAndRepeatsItself)
{
    const position p = drawn(middleGame);
    for (long nodes : {1L, 500L, 20000L}) {
        const thought a = think(p, 2, nodesOnly(nodes)), b = think(p, 2, nodesOnly(nodes));
        EXPECT_LE(a.nodes, nodes);
        EXPECT_GE(a.nodes, nodes * 9 / 10) << "the search stopped before its budget";
        EXPECT_EQ(a.cell, b.cell);
        EXPECT_EQ(a.nodes, b.nodes);
        EXPECT_EQ(p.cell[p.index(a.cell)], 0);
    }
    EXPECT_GT(think(p, 2, nodesOnly(20000)).depth, think(p, 2, nodesOnly(500)).depth);
}

// A search with neither a time nor a node limit ends when another thread sets the flag.
TEST(think, EndsWhenStopped)
{
    const position p = drawn(middleGame);
    std::atomic<bool> stop{false};
    budget b = nodesOnly(0);
    auto answer = std::async(std::launch::async, [&] { return think(p, 2, b, &stop); });
    stop = true;
    ASSERT_EQ(answer.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    const thought t = answer.get();
    EXPECT_EQ(p.cell[p.index(t.cell)], 0);
}

// Two engines at once on their own boards give the answers each gives alone.
TEST(think, TwoEnginesOnTwoThreadsDoNotMeet)
{
    const position a = drawn(middleGame), b = drawn(tactics[2].picture);
    const thought aloneA = think(a, 2, nodesOnly(30000)), aloneB = think(b, 1, nodesOnly(30000));
    auto first = std::async(std::launch::async, [&] { return think(a, 2, nodesOnly(30000)); });
    auto second = std::async(std::launch::async, [&] { return think(b, 1, nodesOnly(30000)); });
    EXPECT_EQ(first.get().cell, aloneA.cell);
    EXPECT_EQ(second.get().cell, aloneB.cell);
}

struct edgeBoard {
    const char* name;
    int size;
    int empty;  // how many cells are left empty, from the last cell back
    bool five;  // a five of black already on the board
};

const edgeBoard edgeBoards[] = {
    {"FullBoard", 15, 0, false},     {"OneEmptyCell", 15, 1, false}, {"TwoEmptyCells", 15, 2, false},
    {"WonBoard", 15, 100, true},     {"FullSmallBoard", 5, 0, false}, {"OneEmptyOn20", 20, 1, false},
    {"WonAndNearlyFull", 15, 3, true},
};

class edgeBoards_ : public testing::TestWithParam<edgeBoard> {};

// Stones in a pattern of pairs that leaves no five, and the empty cells at the end.
TEST_P(edgeBoards_, GiveALegalCellOrNone)
{
    const auto& e = GetParam();
    position p(e.size);
    const int all = e.size * e.size;
    for (int k = 0; k < all - e.empty; ++k) {
        const int x = k % e.size, y = k / e.size;
        const int c = e.five && y == 0 && x < 5 ? 2 : 1 + ((x / 2 + y) % 2);
        p.make(position::at(x, y), c);
    }
    ASSERT_EQ(p.fiveOnBoard(), e.five);
    for (int side : {1, 2}) {
        const thought t = think(p, side, nodesOnly(20000));
        if (e.empty == 0) {
            EXPECT_EQ(t.cell, -1);
        } else {
            ASSERT_GE(t.cell, 0);
            ASSERT_LT(t.cell, all);
            EXPECT_EQ(p.cell[p.index(t.cell)], 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, edgeBoards_, testing::ValuesIn(edgeBoards), [](const auto& info) { return info.param.name; });

// On 20 × 20 the far columns and rows are read as the near ones: white's four there is blocked.
TEST(think, BlocksAFourOnTheFarSideOf20)
{
    std::string picture(20 * 20, '.');
    for (int y = 15; y < 19; ++y)
        picture[size_t(y * 20 + 18)] = 'O';
    picture[size_t(19 * 20 + 18)] = 'X';
    picture[size_t(10 * 20 + 10)] = 'X';
    picture[size_t(10 * 20 + 11)] = 'X';
    picture[size_t(9 * 20 + 10)] = 'X';
    const position p = drawn(picture, 20);
    for (int level = 1; level <= levels; ++level) {
        budget b = levelBudget(level);
        b.ms = 0;
        EXPECT_EQ(think(p, 2, b).cell, 18 + 20 * 14) << "level " << level;
    }
}

}  // namespace

namespace {

// The lower levels' rule: a move within the margin of the best, picked by the position's key.
// The same position gets the same move; over a few quiet positions, 初级 plays some move other
// than the one its search ranks first.
TEST(levels, LowerLevelsPickByThePositionAndRepeat)
{
    const char* const quiet[] = {
        middleGame,
        "...............\n...............\n...............\n...............\n...............\n"
        "...............\n...............\n.......X.......\n.......O.......\n...............\n"
        "...............\n...............\n...............\n...............\n...............",
        "...............\n...............\n...............\n...............\n...............\n"
        "...............\n........O......\n.......X.......\n......X.O......\n...............\n"
        "...............\n...............\n...............\n...............\n...............",
        "...............\n...............\n...............\n...............\n...............\n"
        "...............\n......X.O......\n.......X.......\n.......O.......\n...............\n"
        "...............\n...............\n...............\n...............\n...............",
    };
    int other = 0;
    for (const char* picture : quiet) {
        const position p = drawn(picture);
        const int side = p.stones % 2 == 0 ? 2 : 1;
        budget b = levelBudget(1);
        b.ms = 0;
        const thought first = think(p, side, b), again = think(p, side, b);
        EXPECT_EQ(first.cell, again.cell);
        b.margin = 0;
        other += think(p, side, b).cell != first.cell;
    }
    EXPECT_GT(other, 0);
}

}  // namespace
