#include <gtest/gtest.h>

#include <sys/stat.h>

#include "core/records.h"
#include "fixture.h"

namespace {

// Which of files 1..3 exist before a new record starts, and what each holds after.
struct rotationCase {
    const char* name;
    std::vector<int> present;
    std::string after[3];
};

class Rotation : public testing::TestWithParam<rotationCase> {};

TEST_P(Rotation, NewRecordPushesTheOlderGamesBack)
{
    tempdir dir;
    for (int n : GetParam().present)
        writeFile(recordPath("pvp", n), "game " + std::to_string(n) + "\n");
    startRecord("pvp", {{1, 7, 7, 0}});
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(readFile(recordPath("pvp", n)), GetParam().after[n - 1]) << "file " << n;
}

INSTANTIATE_TEST_SUITE_P(
    FilesPresent, Rotation,
    testing::Values(rotationCase{"None", {}, {"1 7 7 0\n", "", ""}},
                    rotationCase{"One", {1}, {"1 7 7 0\n", "game 1\n", ""}},
                    rotationCase{"Two", {1, 2}, {"1 7 7 0\n", "game 1\n", "game 2\n"}},
                    rotationCase{"Three", {1, 2, 3}, {"1 7 7 0\n", "game 1\n", "game 2\n"}},
                    rotationCase{"OnlyTheOldest", {3}, {"1 7 7 0\n", "", ""}}),
    [](const auto& info) { return info.param.name; });

TEST(Records, LinesAreStartedThenAppendedInTheRecordFormat)
{
    tempdir dir;
    startRecord("pve", {{1, 7, 7, 0}, {2, 3, 12, 0}});
    appendRecord("pve", {3, 14, 0, 1});
    EXPECT_EQ(readFile("txt/pve/1.txt"), "1 7 7 0\n2 3 12 0\n3 14 0 1\n");
}

TEST(Records, MissingFoldersAreMadeBeforeARecordStarts)
{
    tempdir dir;
    ASSERT_FALSE(std::filesystem::exists("txt"));
    startRecord("eve", {{1, 7, 7, 0}});
    EXPECT_EQ(readFile("txt/eve/1.txt"), "1 7 7 0\n");
}

TEST(Records, ALostLineIsSaidOnceOnStandardErrorAndLeavesOtherModesAlone)
{
    tempdir dir;
    writeFile("txt/pvp", "not a folder\n");
    startRecord("pve", {{1, 7, 7, 0}, {2, 1, 1, 0}});
    testing::internal::CaptureStderr();
    startRecord("pvp", {{1, 7, 7, 0}});
    appendRecord("pvp", {2, 1, 1, 0});
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "gomoku: cannot write txt/pvp/1.txt: Not a directory\n");
    EXPECT_EQ(readFile("txt/pvp"), "not a folder\n");
    EXPECT_EQ(readFile("txt/pve/1.txt"), "1 7 7 0\n2 1 1 0\n");
}

struct stone {
    int x, y, code;
};
struct label {
    int n, x, y;
};
struct readCase {
    const char* name;
    std::string text;
    std::vector<stone> stones;
    std::vector<label> labels;
    int winner;
};

class Reading : public testing::TestWithParam<readCase> {};

TEST_P(Reading, PlacesTheStonesAndLabelsOfTheRecord)
{
    const readCase& c = GetParam();
    clearstate();
    clearnum();
    winner = 9;  // replaced by every group read, kept when none is
    FILE* fp = fmemopen(const_cast<char*>(c.text.data()), c.text.size(), "r");
    if (c.text.empty() && fp) {
        std::fclose(fp);
        fp = nullptr;  // stands for a record that could not be opened
    }
    readRecord(fp);
    if (fp)
        std::fclose(fp);

    int expected[15][15] = {};
    for (const stone& s : c.stones)
        expected[s.x][s.y] = s.code;
    for (int x = 0; x < 15; ++x)
        for (int y = 0; y < 15; ++y)
            EXPECT_EQ(chessBord[x][y], expected[x][y]) << "cell " << x << "," << y;
    numbe labels[2047] = {};
    for (const label& l : c.labels)
        labels[l.n] = {l.n, 25 * l.x + 65, 25 * l.y + 65};
    for (int n = 0; n < 2047; ++n) {
        EXPECT_EQ(num[n].data, labels[n].data) << "label " << n;
        EXPECT_EQ(num[n].lon, labels[n].lon) << "label " << n;
        EXPECT_EQ(num[n].lat, labels[n].lat) << "label " << n;
    }
    EXPECT_EQ(winner, c.winner);
}

const readCase readCases[] = {
    {"LineFeeds", "1 7 7 0\n2 8 7 0\n3 7 8 1\n", {{7, 7, 2}, {8, 7, 1}, {7, 8, 2}},
     {{1, 7, 7}, {2, 8, 7}, {3, 7, 8}}, 1},
    {"CarriageReturns", "1 7 7 0\r\n2 8 7 0\r\n3 7 8 1\r\n", {{7, 7, 2}, {8, 7, 1}, {7, 8, 2}},
     {{1, 7, 7}, {2, 8, 7}, {3, 7, 8}}, 1},
    {"NoFinalLineBreak", "1 0 0 0\n2 14 14 2", {{0, 0, 2}, {14, 14, 1}}, {{1, 0, 0}, {2, 14, 14}}, 2},
    {"GroupCutShortKeepsTheFieldsBeforeIt", "1 7 7 3\n2 8", {{7, 7, 2}, {8, 7, 1}},
     {{1, 7, 7}, {2, 8, 7}}, 3},
    {"RepeatedMoveNumberLaterLabelWins", "1 1 1 0\n1 2 2 0\n", {{1, 1, 2}, {2, 2, 2}}, {{1, 2, 2}}, 0},
    {"MissingMoveNumberKeepsEveryStone", "1 1 1 0\n2 2 2 0\n3 3 3 0\n5 5 5 0\n",
     {{1, 1, 2}, {2, 2, 1}, {3, 3, 2}, {5, 5, 2}}, {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {5, 5, 5}}, 0},
    {"FieldsOffTheBoardOrTableTouchNothing", "1 15 0 0\n2 3 -1 0\n2047 1 1 0\n-1 1 1 0\n4 2 2 2\n",
     {{2, 2, 1}}, {{4, 2, 2}}, 2},
    {"LastLabelEntryIsUsable", "2046 4 4 1\n", {{4, 4, 1}}, {{2046, 4, 4}}, 1},
    // The group it cuts short is still applied, with the fields before it kept.
    {"NumberBeyond32BitsEndsTheReading", "1 7 7 0\n3 99999999999 1 1\n5 2 2 0\n", {{7, 7, 2}},
     {{1, 7, 7}, {3, 7, 7}}, 0},
    {"TextEndsTheReading", "1 7 7 0\nhello 3 2 2 0\n", {{7, 7, 2}}, {{1, 7, 7}}, 0},
    {"BinaryJunkReadsNothing", std::string("\x01\xff\x80 7 7", 7), {}, {}, 9},
    {"RecordThatCannotBeOpened", "", {}, {}, 9},
};

INSTANTIATE_TEST_SUITE_P(Records, Reading, testing::ValuesIn(readCases),
                         [](const auto& info) { return info.param.name; });

TEST(Records, AWrittenGameReadsBackAsPlayed)
{
    tempdir dir;
    startRecord("pvp", {{1, 7, 7, 0}});
    appendRecord("pvp", {2, 0, 14, 0});
    appendRecord("pvp", {3, 14, 0, 1});
    clearstate();
    clearnum();
    FILE* fp = std::fopen("txt/pvp/1.txt", "r");
    ASSERT_NE(fp, nullptr);
    readRecord(fp);
    std::fclose(fp);
    EXPECT_EQ(chessBord[7][7], 2);
    EXPECT_EQ(chessBord[0][14], 1);
    EXPECT_EQ(chessBord[14][0], 2);
    EXPECT_EQ(winner, 1);
    EXPECT_EQ(ste, 3);
    EXPECT_EQ(num[3].lon, 25 * 14 + 65);
}

}  // namespace
