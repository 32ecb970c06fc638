// 悔棋 and the records: the kept games after a take-back are those of a game that never had the
// moves taken back, byte for byte, and no failure on the way costs a kept game.
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <map>

#include "core/records.h"
#include "fixture.h"
#include "records_watch.h"

namespace {

// Every file of a mode's folder, hidden ones too, with its bytes.
std::map<std::string, std::string> folderOf(const char* mode)
{
    std::map<std::string, std::string> files;
    const std::filesystem::path folder = std::filesystem::path("txt") / mode;
    if (std::filesystem::exists(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            files[entry.path().filename().string()] = readFile(entry.path());
    return files;
}
// The kept games alone: 1..3 as they are, "-" for one that is not there.
std::vector<std::string> keptOf(const char* mode)
{
    std::vector<std::string> kept;
    for (int n = 1; n <= 3; ++n)
        kept.push_back(std::filesystem::exists(recordPath(mode, n)) ? readFile(recordPath(mode, n)) : "-");
    return kept;
}

// A mode's game as the screens record it: the move that starts the record (pve's second, with the
// machine's opening at the centre) and the moves after it appended; each take-back asks for the
// record of the moves left.
struct game {
    const char* mode;
    int moves = 0;
    bool pve() const { return std::string_view(mode) == "pve"; }
    void play(int x, int y, int win = 0)
    {
        ++moves;
        if (pve() && moves == 1)
            return;  // the machine's opening alone is not recorded
        if (moves == (pve() ? 2 : 1))
            startRecord(mode, pve() ? std::initializer_list<recordline>{{1, 7, 7, 0}, {2, x, y, win}}
                                    : std::initializer_list<recordline>{{1, x, y, win}});
        else
            appendRecord(mode, {moves, x, y, win});
    }
    void takeBack(int stones)
    {
        moves -= stones;
        takeBackRecord(mode, moves);
    }
};

// Three games kept before, each from a start of its own, as a player leaves them.
void keepThreeGames(const char* mode)
{
    for (int n = 3; n >= 1; --n) {
        game g{mode};
        g.play(7, 7);
        g.play(n, n);
        g.play(n, 0);
    }
}

struct takeBackCase {
    const char* name;
    const char* mode;
    int before;        // moves played before the moves taken back
    int extra;         // moves then played and taken back
    bool lastWins;     // the last of them ended the game
    int stonesPerTake; // what one take-back takes in the mode
    int after;         // moves played once they are taken back
};
void PrintTo(const takeBackCase& c, std::ostream* os) { *os << c.name; }

// The cells of the moves: distinct, and no five among them.
int cellX(int move) { return (move * 4) % 15; }
int cellY(int move) { return (move * 7 + move / 15) % 15; }

class TakenBack : public testing::TestWithParam<takeBackCase> {};

TEST_P(TakenBack, TheRecordsAreThoseOfAGameThatNeverHadTheMoves)
{
    const takeBackCase& c = GetParam();
    // The mode's folder as a game with no moves taken back leaves it.
    std::map<std::string, std::string> expected;
    {
        tempdir dir;
        keepThreeGames(c.mode);
        game g{c.mode};
        for (int m = 1; m <= c.before; ++m)
            g.play(cellX(m), cellY(m));
        for (int m = 1; m <= c.after; ++m)
            g.play(cellX(50 + m), cellY(50 + m));
        expected = folderOf(c.mode);
    }
    tempdir dir;
    telling t;
    keepThreeGames(c.mode);
    game g{c.mode};
    for (int m = 1; m <= c.before; ++m)
        g.play(cellX(m), cellY(m));
    for (int m = 1; m <= c.extra; ++m)
        g.play(cellX(100 + m), cellY(100 + m), c.lastWins && m == c.extra ? 1 : 0);
    for (int left = c.extra; left > 0; left -= c.stonesPerTake)
        g.takeBack(c.stonesPerTake);
    for (int m = 1; m <= c.after; ++m)
        g.play(cellX(50 + m), cellY(50 + m));
    EXPECT_EQ(folderOf(c.mode), expected);
    EXPECT_EQ(told, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Records, TakenBack,
    testing::Values(takeBackCase{"PvpLastStone", "pvp", 5, 1, false, 1, 0},
                    takeBackCase{"PvpThreeStonesThenPlayedOn", "pvp", 4, 3, false, 1, 2},
                    takeBackCase{"PvpTheWinningStone", "pvp", 8, 1, true, 1, 1},
                    takeBackCase{"PvpToTheEmptyBoard", "pvp", 0, 3, false, 1, 0},
                    takeBackCase{"PvpToTheEmptyBoardThenANewStart", "pvp", 0, 2, false, 1, 3},
                    takeBackCase{"EveLastStone", "eve", 6, 1, false, 1, 0},
                    takeBackCase{"EveTheWinningStoneThenPlayedOn", "eve", 8, 1, true, 1, 2},
                    takeBackCase{"EveToTheEmptyBoardThenANewStart", "eve", 0, 1, false, 1, 1},
                    takeBackCase{"PveTheMachinesAnswerAndThePersonsStone", "pve", 5, 2, false, 2, 0},
                    takeBackCase{"PveTheMachinesWinAndThePersonsStone", "pve", 5, 2, true, 2, 2},
                    takeBackCase{"PveThePersonsWinningStone", "pve", 5, 1, true, 1, 0},
                    takeBackCase{"PveToTheOpeningStone", "pve", 1, 4, false, 2, 0},
                    takeBackCase{"PveToTheOpeningStoneThenANewStart", "pve", 1, 2, false, 2, 2}),
    [](const auto& info) { return info.param.name; });

// Which kept games there are before a game begins, written as another program or an older game
// leaves them (no game put aside yet).
struct keptCase {
    const char* name;
    std::vector<int> present;
};
void PrintTo(const keptCase& c, std::ostream* os) { *os << c.name; }

class FirstStone : public testing::TestWithParam<std::tuple<const char*, keptCase>> {};

TEST_P(FirstStone, TakenBackLeavesTheKeptGamesAsBeforeTheGame)
{
    const auto& [mode, c] = GetParam();
    tempdir dir;
    telling t;
    storing s;
    std::filesystem::create_directories(std::filesystem::path("txt") / mode);
    for (int n : c.present)
        writeFile(recordPath(mode, n), "game " + std::to_string(n) + "\n");
    const auto before = folderOf(mode);
    game g{mode};
    g.play(7, 7);
    g.play(3, 4);
    g.takeBack(g.pve() ? 1 : 2);  // pvp and eve both stones, one by one below
    if (!g.pve())
        g.takeBack(0);
    EXPECT_EQ(folderOf(mode), before) << "no file of the game, and nothing aside";
    const std::string m = mode;
    const std::vector<std::string> three{"txt/" + m + "/1.txt", "txt/" + m + "/2.txt", "txt/" + m + "/3.txt"};
    EXPECT_EQ(changes.back(), three) << "the start undone, given to the store as one change";
    EXPECT_EQ(told, std::vector<std::string>{});

    // The game played again starts its record again as any game does.
    if (!g.pve())
        g.play(7, 7);
    g.play(5, 5);
    EXPECT_EQ(readFile(recordPath(mode, 1)), "1 7 7 0\n2 5 5 0\n");
}

// pvp and eve take back one stone at a time: the second call above is the first stone's.
INSTANTIATE_TEST_SUITE_P(
    Records, FirstStone,
    testing::Combine(testing::Values("pvp", "pve", "eve"),
                     testing::Values(keptCase{"NoGameKept", {}}, keptCase{"OneGameKept", {1}},
                                     keptCase{"TwoGamesKept", {1, 2}}, keptCase{"ThreeGamesKept", {1, 2, 3}},
                                     keptCase{"OnlyTheOldestKept", {3}}, keptCase{"TheNewestAndTheOldest", {1, 3}})),
    [](const auto& info) { return std::string(std::get<0>(info.param)) + std::get<1>(info.param).name; });

// A game with no record of its own (its start failed) takes back and writes nothing.
TEST(TakeBack, AGameWithoutARecordWritesNothing)
{
    tempdir dir;
    telling t;
    keepThreeGames("pvp");
    const auto before = folderOf("pvp");
    writeFile("txt/pvp/.1.txt.new/a file", "in the way\n");
    game g{"pvp"};
    g.play(1, 1);
    g.play(2, 2);
    g.takeBack(1);
    g.takeBack(1);
    std::filesystem::remove_all("txt/pvp/.1.txt.new");
    EXPECT_EQ(folderOf("pvp"), before);
    EXPECT_EQ(told.size(), 1u) << "only the start that failed is told";
}

// The records' folder no longer this copy's (deleted under the game, and perhaps another copy's
// by now): the take-back writes nothing there, and the player is told.
TEST(TakeBack, AFolderNoLongerHeldIsNotWritten)
{
    tempdir dir;
    telling t;
    keepThreeGames("pvp");
    game g{"pvp"};
    g.play(1, 1);
    g.play(2, 2);
    const auto before = folderOf("pvp");
    recordHeld = [] { return false; };
    g.takeBack(1);
    g.takeBack(1);
    recordHeld = nullptr;
    EXPECT_EQ(folderOf("pvp"), before);
    EXPECT_EQ(told, std::vector<std::string>{"棋谱无法保存（棋谱文件夹已不在，或已由另一个五子棋使用），"
                                             "悔棋未记入棋谱，这一局后面的棋步不会被记录。"});
}

// Runs f in a child process where no file can grow, as on a full disk; its exit status.
int withFullDisk(void (*f)())
{
    pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the child
        rlimit none{0, 0};
        setrlimit(RLIMIT_FSIZE, &none);
        testing::internal::CaptureStderr();
        f();
        testing::internal::GetCapturedStderr();
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = -1;
    waitpid(child, &status, 0);
    return status;
}

// The mode's folder made read-only for this process and the ones it starts, or writable again:
// a read-only mount where this user may mount (root, whom no permission stops), else the
// folder's permissions. False when neither can be done here.
std::string readOnly;
bool setReadOnly(bool on)
{
    const char* folder = readOnly.c_str();
    if (geteuid() != 0)
        return chmod(folder, on ? 0555 : 0755) == 0;
    if (!on)
        return umount(folder) == 0;
    return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount(folder, folder, nullptr, MS_BIND, nullptr) == 0 &&
           mount(nullptr, folder, nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

// Runs f in a child process, which may make the mode's folder read-only (setReadOnly); its exit
// status, 77 when it could not.
int inChild(const char* mode, void (*f)())
{
    readOnly = (std::filesystem::current_path() / "txt" / mode).string();
    pid_t child = fork();
    if (child == 0) {
        testing::internal::CaptureStderr();
        f();
        testing::internal::GetCapturedStderr();
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = -1;
    waitpid(child, &status, 0);
    return status;
}

// f in a child process that sees the mode's folder read-only.
void (*readOnlyWork)();
int withReadOnlyFolder(const char* mode, void (*f)())
{
    readOnlyWork = f;
    return inChild(mode, [] {
        if (!setReadOnly(true))
            _exit(77);
        readOnlyWork();
        setReadOnly(false);
    });
}

// Where a take-back can go wrong: lines taken off (a new file for 1) and a start undone
// (renames only), on a full disk and in a read-only folder.
struct faultCase {
    const char* name;
    bool readOnly;
    int played;      // pvp moves played before the fault; one is taken back in it
    bool undone;     // the take-back is done all the same: the kept games as before the game
    const char* said;  // told, if anything
};
void PrintTo(const faultCase& c, std::ostream* os) { *os << c.name; }

class Fault : public testing::TestWithParam<faultCase> {};

// The game of these tests, played before the fault and taken back in it.
game faulted{"pvp"};

TEST_P(Fault, LosesNoKeptGameAndIsTold)
{
    const faultCase& c = GetParam();
    tempdir dir;
    keepThreeGames("pvp");
    const auto kept = keptOf("pvp");
    faulted = {"pvp"};
    for (int m = 1; m <= c.played; ++m)
        faulted.play(cellX(m), cellY(m));
    const auto before = keptOf("pvp");
    const auto fault = [] {
        telling t;
        faulted.takeBack(1);
        const std::string said = GetParam().said;
        EXPECT_EQ(told, said.empty() ? std::vector<std::string>{} : std::vector<std::string>{said});
    };
    const int status = c.readOnly ? withReadOnlyFolder("pvp", +fault) : withFullDisk(+fault);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "no read-only folder for this user here";
    EXPECT_EQ(status, 0) << "the checks made in the fault say why";
    EXPECT_EQ(keptOf("pvp"), c.undone ? kept : before);
}

const char* const roTold = "棋谱无法保存（磁盘只能读不能写），悔棋未记入棋谱，这一局后面的棋步不会被记录。";
INSTANTIATE_TEST_SUITE_P(
    Records, Fault,
    testing::Values(faultCase{"FullDiskLinesTakenOff", false, 3, false,
                              "棋谱无法保存（文件超出了允许的大小），悔棋未记入棋谱，这一局后面的棋步不会被记录。"},
                    // Renames need no room: on a full disk the start is undone all the same.
                    faultCase{"FullDiskStartUndone", false, 1, true, ""},
                    faultCase{"ReadOnlyLinesTakenOff", true, 3, false, roTold},
                    faultCase{"ReadOnlyStartUndone", true, 1, false, roTold}),
    [](const auto& info) { return info.param.name; });

// A start a take-back could not undo (the folder read-only) is undone by the mode's next start
// once the folder can be written again, before that start moves anything: the game's file left
// at 1 pushes no kept game out, whatever games come between.
TEST(TakeBack, AStartLeftUndoneIsUndoneByTheNextStart)
{
    tempdir dir;
    keepThreeGames("pvp");
    const auto kept = keptOf("pvp");
    const int status = inChild("pvp", [] {
        telling t;
        game g{"pvp"};
        g.play(1, 2);
        clearstate();
        g = {"pvp"};
        g.play(1, 2);
        const auto before = keptOf("pvp");
        if (!setReadOnly(true))
            _exit(77);
        g.takeBack(1);
        EXPECT_EQ(keptOf("pvp"), before);
        clearstate();  // a new game meanwhile: the file left stays the game's that made it
        g = {"pvp"};
        g.play(3, 4);
        EXPECT_EQ(keptOf("pvp"), before);
        EXPECT_TRUE(setReadOnly(false));
        clearstate();
        g = {"pvp"};
        g.play(5, 6);
        EXPECT_EQ(told.size(), 2u) << "the take-back and the game that followed it";
    });
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "no read-only folder for this user here";
    ASSERT_EQ(status, 0) << "the checks made in the child say why";
    EXPECT_EQ(keptOf("pvp"), (std::vector<std::string>{"1 5 6 0\n", "1 1 2 0\n", kept[0]}));
}

// A link put in the place of a record file during the game: nothing is written through it, and
// the link goes or moves as a name.
struct linkCase {
    const char* name;
    const char* at;
    int played;  // pvp moves before the take-back
};
void PrintTo(const linkCase& c, std::ostream* os) { *os << c.name; }

class LinkInPlace : public testing::TestWithParam<linkCase> {};

TEST_P(LinkInPlace, IsNeverWrittenThrough)
{
    tempdir dir;
    telling t;
    keepThreeGames("pvp");
    game g{"pvp"};
    for (int m = 1; m <= GetParam().played; ++m)
        g.play(cellX(m), cellY(m));
    const std::string outside = (dir.path / "important").string();
    writeFile(outside, "the player's own\n");
    const std::string at = std::string("txt/pvp/") + GetParam().at;
    std::filesystem::remove(at);
    std::filesystem::create_symlink(outside, at);
    g.takeBack(1);
    EXPECT_EQ(readFile(outside), "the player's own\n");
    for (const char* name : {"1.txt", "2.txt", "3.txt", ".1.txt.new", ".3.txt.old"})
        if (std::filesystem::is_symlink(std::string("txt/pvp/") + name)) {
            EXPECT_EQ(std::filesystem::read_symlink(std::string("txt/pvp/") + name), outside) << name;
        }
}

INSTANTIATE_TEST_SUITE_P(Records, LinkInPlace,
                         testing::Values(linkCase{"NewestLinesTakenOff", "1.txt", 3},
                                         linkCase{"NewestStartUndone", "1.txt", 1},
                                         linkCase{"NewFileLinesTakenOff", ".1.txt.new", 3},
                                         linkCase{"SecondStartUndone", "2.txt", 1},
                                         linkCase{"AsideStartUndone", ".3.txt.old", 1}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
