#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

#include "core/records.h"
#include "fixture.h"

namespace {

// Which of files 1..3 exist before a new record starts, and what each holds after.
struct rotationCase {
    const char* name;
    std::vector<int> present;
    std::string after[3];
};
// Test names and failure messages show the case by its name.
void PrintTo(const rotationCase& c, std::ostream* os) { *os << c.name; }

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

TEST(Records, ALostLineIsSaidOncePerGameAndLeavesOtherModesAlone)
{
    tempdir dir;
    writeFile("txt/pvp", "not a folder\n");
    startRecord("pve", {{1, 7, 7, 0}, {2, 1, 1, 0}});
    testing::internal::CaptureStderr();
    for (int game = 0; game < 2; ++game) {
        startRecord("pvp", {{1, 7, 7, 0}});
        appendRecord("pvp", {2, 1, 1, 0});
        appendRecord("pvp", {3, 2, 2, 0});
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "gomoku: cannot write txt/pvp/1.txt: Not a directory\n"
                    "gomoku: cannot write txt/pvp/1.txt: Not a directory\n");
    EXPECT_EQ(readFile("txt/pvp"), "not a folder\n");
    EXPECT_EQ(readFile("txt/pve/1.txt"), "1 7 7 0\n2 1 1 0\n");
}

// Runs f in a child process where no file can grow, as on a full disk; returns what it said on
// standard error.
std::string withFullDisk(void (*f)())
{
    int said[2];
    if (pipe(said) != 0)
        return "no pipe";
    pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the child
        rlimit none{0, 0};
        setrlimit(RLIMIT_FSIZE, &none);
        dup2(said[1], 2);
        f();
        _exit(0);
    }
    close(said[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(said[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(n));
    close(said[0]);
    int status = -1;
    waitpid(child, &status, 0);
    EXPECT_EQ(status, 0);
    return text;
}

std::vector<std::string> filesIn(const char* folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Records, ANewGameOnAFullDiskCostsNoEarlierGame)
{
    tempdir dir;
    for (int n = 1; n <= 3; ++n)
        writeFile(recordPath("pve", n), "game " + std::to_string(n) + "\n");
    const std::string said = withFullDisk([] {
        for (int game = 0; game < 2; ++game) {
            startRecord("pve", {{1, 7, 7, 0}, {2, 1, 1, 0}});
            appendRecord("pve", {3, 2, 2, 0});
        }
    });
    EXPECT_EQ(said, "gomoku: cannot write txt/pve/1.txt: File too large\n"
                    "gomoku: cannot write txt/pve/1.txt: File too large\n");
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(readFile(recordPath("pve", n)), "game " + std::to_string(n) + "\n") << "file " << n;
    EXPECT_EQ(filesIn("txt/pve"), (std::vector<std::string>{"1.txt", "2.txt", "3.txt"}));

    // Once there is room again the next game rotates as usual.
    startRecord("pve", {{1, 7, 7, 0}, {2, 1, 1, 0}});
    EXPECT_EQ(readFile("txt/pve/1.txt"), "1 7 7 0\n2 1 1 0\n");
    EXPECT_EQ(readFile("txt/pve/2.txt"), "game 1\n");
    EXPECT_EQ(readFile("txt/pve/3.txt"), "game 2\n");
}

// Something other than a plain file where a record belongs: a named pipe would block the game
// for good, a device would feed it without end.
struct oddCase {
    const char* name;
    void (*make)(const std::string& path);
};
void PrintTo(const oddCase& c, std::ostream* os) { *os << c.name; }

class OddRecord : public testing::TestWithParam<oddCase> {};

TEST_P(OddRecord, IsReadAsMissingAndMovesBackForANewGame)
{
    tempdir dir;
    std::filesystem::create_directories("txt/pvp");
    GetParam().make("txt/pvp/1.txt");
    EXPECT_EQ(openRecord("pvp", 1), nullptr);
    testing::internal::CaptureStderr();
    appendRecord("pvp", {2, 1, 1, 0});
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    startRecord("pvp", {{1, 7, 7, 0}});
    EXPECT_EQ(readFile("txt/pvp/1.txt"), "1 7 7 0\n");
    FILE* fp = openRecord("pvp", 1);
    EXPECT_NE(fp, nullptr);
    if (fp)
        std::fclose(fp);
}

INSTANTIATE_TEST_SUITE_P(
    Records, OddRecord,
    testing::Values(oddCase{"NamedPipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
                    oddCase{"Folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
                    oddCase{"LinkToADevice",
                            [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }}),
    [](const auto& info) { return info.param.name; });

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
// Test names and failure messages show the case by its name.
void PrintTo(const readCase& c, std::ostream* os) { *os << c.name; }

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
    // A record cut short by a crash: the last whole move ends it, and no stone comes from the rest.
    {"LastGroupOfThreeNumbersIsLeftOut", "1 7 7 3\n2 8 9", {{7, 7, 2}}, {{1, 7, 7}}, 3},
    {"LastGroupOfTwoNumbersIsLeftOut", "1 7 7 0\n2 8 7 0\n3 9 11", {{7, 7, 2}, {8, 7, 1}},
     {{1, 7, 7}, {2, 8, 7}}, 0},
    {"LastGroupOfOneNumberLeavesTheStoneBeforeIt", "1 7 7 0\n2 8 7 0\n3", {{7, 7, 2}, {8, 7, 1}},
     {{1, 7, 7}, {2, 8, 7}}, 0},
    {"ByteOrderMarkIsSkipped", "\xEF\xBB\xBF" "1 7 7 0\r\n2 8 7 2\r\n", {{7, 7, 2}, {8, 7, 1}},
     {{1, 7, 7}, {2, 8, 7}}, 2},
    {"ByteOrderMarkPastTheStartIsText", "1 7 7 0\n\xEF\xBB\xBF" "2 8 7 2\n", {{7, 7, 2}}, {{1, 7, 7}}, 0},
    {"RepeatedMoveNumberLaterLabelWins", "1 1 1 0\n1 2 2 0\n", {{1, 1, 2}, {2, 2, 2}}, {{1, 2, 2}}, 0},
    {"MissingMoveNumberKeepsEveryStone", "1 1 1 0\n2 2 2 0\n3 3 3 0\n5 5 5 0\n",
     {{1, 1, 2}, {2, 2, 1}, {3, 3, 2}, {5, 5, 2}}, {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {5, 5, 5}}, 0},
    {"FieldsOffTheBoardOrTableTouchNothing", "1 15 0 0\n2 3 -1 0\n2047 1 1 0\n-1 1 1 0\n4 2 2 2\n",
     {{2, 2, 1}}, {{4, 2, 2}}, 2},
    {"LastLabelEntryIsUsable", "2046 4 4 1\n", {{4, 4, 1}}, {{2046, 4, 4}}, 1},
    {"NumberBeyond32BitsEndsTheReading", "1 7 7 0\n3 99999999999 1 1\n5 2 2 0\n", {{7, 7, 2}},
     {{1, 7, 7}}, 0},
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
