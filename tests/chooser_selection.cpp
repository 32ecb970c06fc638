/*
 * Checks which entry selectBest picks from the ai table of 225 scored cells and what it leaves in
 * ait. Each case clears the table, sets a few scores, pins the draw low or high and compares both
 * the returned cell and ait with the expected one. The draw only matters between entries tied for
 * the best score. The last test covers clearai, on which the cases rely for a clean start.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "chooser/candidates.h"
#include "chooser/choose.h"
#include "chooser/table.h"

namespace {

struct selectionCase {
    const char* name;
    std::vector<std::pair<int, int>> scores;  // cell code, score; every other entry cleared
    int low, high;                            // the cell returned on a low and on a high draw
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const selectionCase& c, std::ostream* out)
{
    *out << c.name;
}

class Selection : public testing::TestWithParam<selectionCase> {
protected:
    // The pinned second outlives the test body, so it is released here, also after a failed
    // expectation.
    void TearDown() override { pinSecond(std::nullopt); }
};

TEST_P(Selection, KeepsTheBestEntry)
{
    const selectionCase& c = GetParam();
    for (bool high : {false, true}) {
        clearai();
        for (auto [code, score] : c.scores)
            ai[code] = {code % 15, code / 15, score};
        pinSecond(secondWithDraw(high));
        const int cell = selectBest(225);
        EXPECT_EQ(cell, high ? c.high : c.low) << (high ? "high draw" : "low draw");
        // -1 means that nothing scored above 0, and it must not be used as an index into ai.
        if (cell >= 0) {
            EXPECT_EQ(ait.px, cell % 15);
            EXPECT_EQ(ait.py, cell / 15);
            EXPECT_EQ(ait.score, ai[cell].score);
        } else {
            EXPECT_EQ(ait.score, 0);
        }
    }
}

const selectionCase selectionCases[] = {
    {"NoCandidate", {}, -1, -1},
    {"OneCandidateWhateverTheDraw", {{200, 7}}, 200, 200},
    {"AScoreOfOneIsACandidate", {{50, 1}}, 50, 50},
    {"TieGoesToTheFirstOnLowTheLastOnHigh", {{143, 56}, {81, 56}, {100, 30}, {224, 55}}, 81, 143},
    {"ThreeWayTie", {{158, 315}, {160, 315}, {175, 315}, {127, 314}}, 158, 175},
    {"EntryZeroAloneHighest", {{0, 9}, {1, 5}, {224, 8}}, 0, 0},
    {"EntryZeroTiedWithALaterOne", {{0, 9}, {30, 9}}, 0, 30},
    {"HigherScoreBeatsAnEarlierTie", {{10, 20}, {11, 20}, {200, 21}}, 200, 200},
};

INSTANTIATE_TEST_SUITE_P(Cases, Selection, testing::ValuesIn(selectionCases),
                         [](const auto& info) { return info.param.name; });

TEST(Table, ClearaiEmptiesEveryEntryAndTheBest)
{
    // Each field gets a value other than the cleared one, so an entry that clearai skipped would
    // show.
    for (int i = 0; i < 225; ++i)
        ai[i] = {i, i, i + 1};
    ait = {3, 4, 5};
    clearai();
    for (const eplayer& entry : ai) {
        EXPECT_EQ(entry.px, -1);
        EXPECT_EQ(entry.py, -1);
        EXPECT_EQ(entry.score, 0);
    }
    EXPECT_EQ(ait.px, -1);
    EXPECT_EQ(ait.py, -1);
    EXPECT_EQ(ait.score, 0);
}

}  // namespace
