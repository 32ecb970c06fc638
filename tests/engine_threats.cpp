// Threat-space search: the composed forced wins are found, and each proof, replayed stone by
// stone, is a real forced win; a chain that the defender's own four breaks is no win.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/threats.h"
#include "engine_board.h"

namespace {

struct win {
    const char* name;
    const char* picture;  // black (X) to move
    bool threes;          // needs threes (VCT), or fours alone (VCF)
};

const win wins[] = {
    // Black's row three and column two meet at i6: a four and an open three at once.
    {"FourThree", "...............\n...............\n...............\n...............\n"
                  "...............\n....OXXX.......\n........X......\n........X......\n"
                  "...............\n...............\n...............\n...............\n"
                  "...............\n...............\n...............", false},
    {"DoubleFour", "...............\n...............\n...............\n...............\n"
                   "...............\n....OXXX.......\n........X......\n........X......\n"
                   "........X......\n........O......\n...............\n...............\n"
                   "...............\n...............\n...............", false},
    // Positions from games: five fours in a row, each block forced, down to a double four.
    {"ChainOfFours", "...............\n...............\n...............\n...............\n"
                      "....O..........\n......O........\n....O.X.O.X....\n.....OXXXOX....\n"
                      "......X...X....\n.......O..O....\n...............\n...............\n"
                      "...............\n...............\n...............", false},
    {"LongerChainOfFours", "...............\n...............\n...............\n...............\n"
                      "...............\n...............\n...............\n.......O...X...\n"
                      "....X.XO..O....\n.....O.XXO.....\n....XOO.O.X....\n....XX.O.......\n"
                      "....OXXO.......\n....OX.O.......\n...............", false},
    // Two open twos crossing: the cell between makes two open threes.
    {"ThreeThree", "...............\n...............\n...............\n...............\n"
                   "...............\n.......X.......\n.......X.......\n.....XX........\n"
                   "...............\n...............\n...............\n...............\n"
                   "...............\n...............\n..............O", true},
};

// Replays a proof: every attacker move is legal and, while the defender has a four, its block;
// in a chain of fours each defender move is the one block of the attacker's four. The last
// move is the attacker's five.
void expectProof(position p, const std::vector<int>& proof, bool fours)
{
    ASSERT_FALSE(proof.empty());
    ASSERT_EQ(proof.size() % 2, 1u) << "the attacker makes the last move";
    int c = 2;
    for (size_t k = 0; k < proof.size(); ++k, c = 3 - c) {
        const int i = proof[k];
        ASSERT_EQ(p.cell[i], 0) << "move " << k << " on a taken cell";
        std::vector<int> theirFives, ourFives;
        threatCells(p, 3 - c, makesFive, theirFives);
        ASSERT_FALSE(c == 1 && p.has(1, makesFive)) << "the defender had a five to make at move " << k;
        if (c == 2 && !theirFives.empty() && k + 1 < proof.size()) {
            EXPECT_EQ(theirFives, std::vector<int>{i}) << "move " << k << " leaves the defender's four";
        }
        if (fours && c == 1) {
            EXPECT_NE(std::find(theirFives.begin(), theirFives.end(), i), theirFives.end())
                << "move " << k << " blocks no four";
        }
        if (fours && c == 2 && k + 1 < proof.size()) {
            EXPECT_GE(p.threatAt(i, 2), makesFour) << "move " << k << " is no four";
        }
        p.make(i, c);
    }
    EXPECT_TRUE(fiveThrough(p, proof.back()));
}

class forcedWins : public testing::TestWithParam<win> {};

TEST_P(forcedWins, AreFoundAndTheirProofsReplayToAFive)
{
    position p = drawn(GetParam().picture);
    const position before = p;
    std::vector<int> proof;
    long visited = 0;
    ASSERT_TRUE(forcedWin(p, 2, {200000, 12, GetParam().threes, {}}, proof, visited));
    EXPECT_EQ(p.hash, before.hash);
    EXPECT_EQ(0, std::memcmp(p.counts, before.counts, sizeof p.counts));
    expectProof(before, proof, !GetParam().threes);
}

INSTANTIATE_TEST_SUITE_P(, forcedWins, testing::ValuesIn(wins), [](const auto& info) { return info.param.name; });

struct noWin {
    const char* name;
    const char* picture;  // black (X) to move
    bool threes;
};

const noWin noWins[] = {
    // The four on row 6 is blocked on j6, which gives white the four j6-j9 and black must answer
    // on j5 with no four of its own: the open three on column i came a move too late.
    {"BlockMakesTheDefendersFour", "...............\n...............\n...............\n...............\n"
                                   "...............\n....OXXX.......\n........XO.....\n........XO.....\n"
                                   ".........O.....\n.........X.....\n...............\n...............\n"
                                   "...............\n...............\n...............", false},
    // White's four comes first: black's double four is never played.
    {"DefenderHasAFive", "...............\n...............\n...............\n...............\n"
                         "...............\n....OXXX.......\n........X......\n........X......\n"
                         "........X......\n........O......\n...............\n.OOOO..........\n"
                         "...............\n...............\n...............", true},
    // Stones of both sides with nothing forcing.
    {"QuietMiddleGame", "...............\n...............\n...............\n...............\n"
                        "...............\n......O........\n.......X.......\n......XO.......\n"
                        ".....O.X.......\n...............\n...............\n...............\n"
                        "...............\n...............\n...............", true},
};

class noForcedWins : public testing::TestWithParam<noWin> {};

TEST_P(noForcedWins, AreNotClaimed)
{
    position p = drawn(GetParam().picture);
    std::vector<int> proof;
    long visited = 0;
    EXPECT_FALSE(forcedWin(p, 2, {200000, 12, GetParam().threes, {}}, proof, visited));
    EXPECT_TRUE(proof.empty());
}

INSTANTIATE_TEST_SUITE_P(, noForcedWins, testing::ValuesIn(noWins), [](const auto& info) { return info.param.name; });

// The node bound ends a search that would find the win with more room.
TEST(forcedWinBudget, StopsAtItsNodeBound)
{
    position p = drawn(wins[2].picture);  // a chain of five fours
    std::vector<int> proof;
    long visited = 0;
    EXPECT_FALSE(forcedWin(p, 2, {3, 12, false, {}}, proof, visited));
    EXPECT_LE(visited, 3);
}

}  // namespace

namespace {

// gomoku-match's openings: enough of them, each two to four stones near the centre, none a
// forced win for the side to move.
TEST(openings, AreBalancedAndNearTheCentre)
{
    std::ifstream file(GOMOKU_SOURCE_DIR "/tools/openings.txt");
    ASSERT_TRUE(file);
    int count = 0;
    for (std::string text; std::getline(file, text);) {
        if (text.empty() || text[0] == '#')
            continue;
        SCOPED_TRACE(text);
        std::istringstream words(text);
        position p(15);
        int side = 2;
        for (std::string w; words >> w; side = 3 - side) {
            const int x = w[0] - 'a', y = 15 - std::stoi(w.substr(1));
            ASSERT_LE(std::max(std::abs(x - 7), std::abs(y - 7)), 2);
            ASSERT_EQ(p.cell[position::at(x, y)], 0);
            p.make(position::at(x, y), side);
        }
        EXPECT_GE(p.stones, 2);
        EXPECT_LE(p.stones, 4);
        std::vector<int> proof;
        long visited = 0;
        EXPECT_FALSE(forcedWin(p, side, {200000, 12, true, {}}, proof, visited));
        ++count;
    }
    EXPECT_GE(count, 50);
}

}  // namespace
