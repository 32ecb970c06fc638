#include <gtest/gtest.h>

#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "core/reasons.h"
#include "core/records.h"
#include "fixture.h"
#include "records_watch.h"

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

// With games 1, 2 and 3 present, 2 moves to 3, 1 moves to 2 and the old third game is dropped.
// Gaps are not closed: a game found only in 3.txt is dropped too, although 2.txt is free.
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
    // A line holds the move number, x, y and the result, which is 0 while the game goes on.
    startRecord("pve", {{1, 7, 7, 0}, {2, 3, 12, 0}});
    appendRecord("pve", {3, 14, 0, 1});
    EXPECT_EQ(readFile("txt/pve/1.txt"), "1 7 7 0\n2 3 12 0\n3 14 0 1\n");
}

TEST(Records, EachWrittenChangeIsGivenToStoreWholeAndNoOther)
{
    tempdir dir;
    telling t;
    storing s;
    // A new game reports all three files, even the first one in an empty folder, where there is
    // nothing to push back.
    const std::vector<std::string> rotation{"txt/pvp/1.txt", "txt/pvp/2.txt", "txt/pvp/3.txt"};
    const std::vector<std::string> move{"txt/pvp/1.txt"};
    startRecord("pvp", {{1, 7, 7, 0}});
    appendRecord("pvp", {2, 8, 8, 0});
    startRecord("pvp", {{1, 1, 1, 0}});
    EXPECT_EQ(changes, (std::vector<std::vector<std::string>>{rotation, move, rotation}));

    // A game whose record cannot start, and its moves, change no file: nothing to store.
    writeFile("txt/pvp/.1.txt.new/a file", "in the way\n");
    // .1.txt.new is now a folder with a file in it, so the new record cannot be made there. The
    // move after it is dropped as well, since 1.txt still belongs to the game before.
    startRecord("pvp", {{1, 2, 2, 0}});
    appendRecord("pvp", {2, 3, 3, 0});
    // Nor does a line that cannot be written.
    std::filesystem::remove_all("txt/pvp/.1.txt.new");
    startRecord("pvp", {{1, 4, 4, 0}});
    // With the file gone the append has to fail: it must not create a new file that would begin at
    // move 2.
    std::filesystem::remove("txt/pvp/1.txt");
    appendRecord("pvp", {2, 5, 5, 0});
    // Of the calls since the last check, only the start that succeeded adds an entry.
    EXPECT_EQ(changes, (std::vector<std::vector<std::string>>{rotation, move, rotation, rotation}));
    // One message for the failed start and one for the lost line. The good start between them ends
    // the first spell of failure, so the second is told again.
    EXPECT_EQ(told.size(), 2u);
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
    // A plain file where the folder belongs makes each write under it fail with "Not a directory".
    writeFile("txt/pvp", "not a folder\n");
    startRecord("pve", {{1, 7, 7, 0}, {2, 1, 1, 0}});
    testing::internal::CaptureStderr();
    // Three writes are lost in each game but one line per game is expected, so the start of a game
    // allows the error to be reported again.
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
    // Carries the child's standard error to the parent. The file size limit applies to regular
    // files, not to pipes, so messages still get through.
    int said[2];
    if (pipe(said) != 0)
        return "no pipe";
    // The limit is set in a child because a lowered hard limit cannot be raised again without
    // privilege and would spoil the tests that follow.
    pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the child
        rlimit none{0, 0};
        setrlimit(RLIMIT_FSIZE, &none);
        dup2(said[1], 2);
        f();
        // Leaves at once, so the child neither returns into the test nor runs the parent's
        // cleanup, such as the destructor of its temporary folder.
        _exit(0);
    }
    // The parent's copy of the write end must be closed first, or the loop below would wait for an
    // end of file that never comes.
    close(said[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(said[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(n));
    close(said[0]);
    int status = -1;
    // Waits only after the pipe is drained: a child blocked on a full pipe would never exit.
    waitpid(child, &status, 0);
    // Anything but 0 means that the child was ended by a signal or left some other way than
    // through the _exit above.
    EXPECT_EQ(status, 0);
    return text;
}

// Sorted because a directory is listed in no fixed order. Hidden names are included, so a leftover
// .1.txt.new would show.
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
    // The lambda captures nothing, which lets it convert to the plain function pointer that
    // withFullDisk takes.
    const std::string said = withFullDisk([] {
        for (int game = 0; game < 2; ++game) {
            startRecord("pve", {{1, 7, 7, 0}, {2, 1, 1, 0}});
            appendRecord("pve", {3, 2, 2, 0});
        }
    });
    EXPECT_EQ(said, "gomoku: cannot write txt/pve/1.txt: File too large\n"
                    "gomoku: cannot write txt/pve/1.txt: File too large\n");
    // All three games are unchanged, so a failed start must be noticed before any older file is
    // moved.
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(readFile(recordPath("pve", n)), "game " + std::to_string(n) + "\n") << "file " << n;
    // The half-made new file has to be removed as well.
    EXPECT_EQ(filesIn("txt/pve"), (std::vector<std::string>{"1.txt", "2.txt", "3.txt"}));

    // Once there is room again the next game rotates as usual.
    startRecord("pve", {{1, 7, 7, 0}, {2, 1, 1, 0}});
    // The limit ended with the child, so this start succeeds and game 3 is the one dropped.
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

// The record is started normally first, so the folder exists and the game has a record to lose
// when its file is replaced. The new game at the end must push the odd entry back like any other
// file and put a plain file in its place.
TEST_P(OddRecord, IsReadAsMissingNeverWrittenAndMovesBackForANewGame)
{
    tempdir dir;
    startRecord("pvp", {{1, 7, 7, 0}});
    std::filesystem::remove("txt/pvp/1.txt");
    GetParam().make("txt/pvp/1.txt");
    // Opening a named pipe for reading normally waits for a writer, so a plain open would hang the
    // test here.
    EXPECT_EQ(openRecord("pvp", 1), nullptr);
    testing::internal::CaptureStderr();
    // The move must fail with a message instead of waiting on the pipe or vanishing into the
    // device.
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

// Something in the way of a new record while the last game's file could still take lines.
struct obstacleCase {
    const char* name;
    const char* at;  // a folder with a file in it, under this name in txt/pvp
    const char* reason;
};
void PrintTo(const obstacleCase& c, std::ostream* os) { *os << c.name; }

class FailingStart : public testing::TestWithParam<obstacleCase> {};

TEST_P(FailingStart, TheNewGameGoesNowhereAndThePlayerIsToldAtEachGame)
{
    tempdir dir;
    telling t;
    startRecord("pvp", {{1, 1, 1, 0}});
    startRecord("pvp", {{1, 2, 2, 0}});
    const std::string obstacle = std::string("txt/pvp/") + GetParam().at;
    const auto block = [&] {
        std::filesystem::remove(obstacle);
        writeFile(obstacle + "/a file", "in the way\n");
    };
    block();
    for (int game = 0; game < 2; ++game) {
        startRecord("pvp", {{1, 7, 7, 0}});
        appendRecord("pvp", {2, 8, 8, 0});
        appendRecord("pvp", {3, 9, 9, 0});
    }
    EXPECT_EQ(readFile("txt/pvp/1.txt"), "1 2 2 0\n");
    EXPECT_EQ(readFile("txt/pvp/2.txt"), "1 1 1 0\n");
    const std::string sentence = std::string("棋谱无法保存（") + GetParam().reason + "），这一局不会被记录。";
    EXPECT_EQ(told, (std::vector<std::string>{sentence, sentence}));

    // Once the way is clear the next game is recorded, and the next failure is told again.
    std::filesystem::remove_all(obstacle);
    startRecord("pvp", {{1, 3, 3, 0}});
    appendRecord("pvp", {2, 4, 4, 0});
    EXPECT_EQ(readFile("txt/pvp/1.txt"), "1 3 3 0\n2 4 4 0\n");
    EXPECT_EQ(readFile("txt/pvp/2.txt"), "1 2 2 0\n");
    block();
    startRecord("pvp", {{1, 7, 7, 0}});
    appendRecord("pvp", {2, 8, 8, 0});
    EXPECT_EQ(readFile("txt/pvp/1.txt"), "1 3 3 0\n2 4 4 0\n");
    EXPECT_EQ(told, (std::vector<std::string>{sentence, sentence, sentence}));
}

// The reasons say that a file or link of that name is already there, and that a folder of that
// name is there.
INSTANTIATE_TEST_SUITE_P(
    Records, FailingStart,
    testing::Values(obstacleCase{"NewFileCannotBeMade", ".1.txt.new", "那里已有一个同名的文件或链接"},
                    // as Windows' read-only 3.txt, which no rename replaces
                    obstacleCase{"OldestCannotBeDropped", "3.txt", "那里有一个同名的文件夹"}),
    [](const auto& info) { return info.param.name; });

TEST(Records, ALineThatCannotBeWrittenEndsTheGamesRecord)
{
    tempdir dir;
    telling t;
    startRecord("eve", {{1, 7, 7, 0}});
    std::filesystem::remove("txt/eve/1.txt");
    appendRecord("eve", {2, 8, 8, 0});
    writeFile("txt/eve/1.txt", "1 7 7 0\n");  // back, as from another hand
    // Move 2 is lost, so writing move 3 would leave a gap. The record stays closed for this game
    // even though its file is back.
    appendRecord("eve", {3, 9, 9, 0});
    EXPECT_EQ(readFile("txt/eve/1.txt"), "1 7 7 0\n");
    // Says that the file or folder does not exist and that the later moves of this game will not
    // be recorded. The ending differs from that of a failed start, where the whole game is lost.
    EXPECT_EQ(told, std::vector<std::string>{"棋谱无法保存（文件或文件夹不存在），这一局后面的棋步不会被记录。"});
}

// A disk of 64 KiB of our own, filled up, with a game kept on it: a new game cannot be written,
// while the kept game's file still has room in its last block.
TEST(Records, OnARealFullDiskTheKeptGameStaysAsItWas)
{
    tempdir dir;
    pid_t child = fork();
    if (child == 0) {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", dir.path.c_str(), "tmpfs", 0, "size=64k") != 0 || chdir(dir.path.c_str()) != 0)
            _exit(77);
        telling t;
        startRecord("pvp", {{1, 1, 1, 0}});
        appendRecord("pvp", {2, 2, 2, 0});
        FILE* filler = std::fopen("filler", "w");
        static char block[4096];
        while (filler && std::fwrite(block, 1, sizeof block, filler) == sizeof block && std::fflush(filler) == 0)
            continue;
        if (filler)
            std::fclose(filler);
        for (int game = 0; game < 2; ++game) {
            startRecord("pvp", {{1, 7, 7, 0}});
            appendRecord("pvp", {2, 8, 8, 0});
        }
        EXPECT_EQ(readFile("txt/pvp/1.txt"), "1 1 1 0\n2 2 2 0\n");
        const std::string full = "棋谱无法保存（磁盘已满），这一局不会被记录。";
        EXPECT_EQ(told, (std::vector<std::string>{full, full}));
        std::filesystem::remove("filler");
        startRecord("pvp", {{1, 3, 3, 0}});
        EXPECT_EQ(readFile("txt/pvp/1.txt"), "1 3 3 0\n");
        EXPECT_EQ(readFile("txt/pvp/2.txt"), "1 1 1 0\n2 2 2 0\n");
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = -1;
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "no disk of our own here: it takes root";
    EXPECT_EQ(status, 0) << "the checks above, made on the small disk, say why";
}

// Sets or clears a file's immutable flag, as chattr +i does: such a file can be neither renamed
// nor removed, as a file another program holds open on Windows. False where this user or this
// file system cannot.
bool setImmutable(const std::filesystem::path& file, bool on)
{
    const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    close(fd);
    return done;
}

// Three kept games, and one of them a file that cannot be moved: each new game is told as not
// recorded, and each kept game stays as it was, under its own number.
class Unmovable : public testing::TestWithParam<int> {};

TEST_P(Unmovable, EveryKeptGameStaysAndEachLostGameIsTold)
{
    tempdir dir;
    telling t;
    for (int game = 3; game >= 1; --game)
        startRecord("pvp", {{1, game, game, 0}, {2, game, 0, 0}});
    const std::filesystem::path stuck = recordPath("pvp", GetParam());
    if (!setImmutable(stuck, true))
        GTEST_SKIP() << "no immutable files for this user here: it takes root on ext4 or tmpfs";
    for (int game = 0; game < 2; ++game) {
        startRecord("pvp", {{1, 7, 7, 0}});
        appendRecord("pvp", {2, 8, 8, 0});
    }
    setImmutable(stuck, false);
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(readFile(recordPath("pvp", n)), "1 " + std::to_string(n) + " " + std::to_string(n) + " 0\n2 " +
                                                      std::to_string(n) + " 0 0\n")
            << "file " << n;
    EXPECT_EQ(filesIn("txt/pvp"), (std::vector<std::string>{"1.txt", "2.txt", "3.txt"}));
    const std::string lost = "棋谱无法保存（没有写入的权限），这一局不会被记录。";
    EXPECT_EQ(told, (std::vector<std::string>{lost, lost}));

    // Movable again: the next game moves every kept one back, and the oldest goes aside, kept
    // only for a take-back of the new game's first stone.
    startRecord("pvp", {{1, 9, 9, 0}});
    EXPECT_EQ(readFile("txt/pvp/1.txt"), "1 9 9 0\n");
    EXPECT_EQ(readFile("txt/pvp/2.txt"), "1 1 1 0\n2 1 0 0\n");
    EXPECT_EQ(readFile("txt/pvp/3.txt"), "1 2 2 0\n2 2 0 0\n");
    EXPECT_EQ(readFile("txt/pvp/.3.txt.old"), "1 3 3 0\n2 3 0 0\n");
    EXPECT_EQ(filesIn("txt/pvp"), (std::vector<std::string>{".3.txt.old", "1.txt", "2.txt", "3.txt"}));
}

INSTANTIATE_TEST_SUITE_P(Records, Unmovable, testing::Values(1, 2, 3),
                         [](const auto& info) { return "File" + std::to_string(info.param); });

// Another file renamed into the record's place in the middle of a game, as another copy's new
// game would put one there: none of this game's moves goes into it.
TEST(Records, AMoveGoesOnlyToTheFileItsGameStarted)
{
    tempdir dir;
    telling t;
    startRecord("pve", {{1, 7, 7, 0}, {2, 8, 8, 0}});
    writeFile("txt/pve/other", "1 3 3 0\n");
    std::filesystem::rename("txt/pve/other", "txt/pve/1.txt");
    appendRecord("pve", {3, 9, 9, 0});
    appendRecord("pve", {4, 10, 10, 0});
    EXPECT_EQ(readFile("txt/pve/1.txt"), "1 3 3 0\n");
    EXPECT_EQ(told, std::vector<std::string>{"棋谱无法保存（棋谱文件已不是这一局的），这一局后面的棋步不会被记录。"});
    // The next game has a record of its own again.
    forgetLostRecords();
    startRecord("pve", {{1, 7, 7, 0}, {2, 6, 6, 0}});
    appendRecord("pve", {3, 5, 5, 0});
    EXPECT_EQ(readFile("txt/pve/1.txt"), "1 7 7 0\n2 6 6 0\n3 5 5 0\n");
    EXPECT_EQ(readFile("txt/pve/2.txt"), "1 3 3 0\n");
}

// A folder on the records' way that is a link to a folder of the player's elsewhere, holding
// files of the records' names: nothing there is written, moved, removed or read, and the player
// is told.
struct linkedFolderCase {
    const char* name;
    const char* at;    // the link, in the working folder
    const char* kept;  // where the files of the records' names lie, below the folder linked to
};
void PrintTo(const linkedFolderCase& c, std::ostream* os) { *os << c.name; }

class LinkedFolder : public testing::TestWithParam<linkedFolderCase> {};

TEST_P(LinkedFolder, IsNeitherWrittenNorRead)
{
    tempdir dir;
    telling t;
    const std::filesystem::path elsewhere = dir.path / "elsewhere";
    for (int n = 1; n <= 3; ++n)
        writeFile(elsewhere / GetParam().kept / (std::to_string(n) + ".txt"), "1 " + std::to_string(n) + " 1 0\n");
    std::filesystem::create_directories(std::filesystem::path(GetParam().at).parent_path().empty()
                                            ? std::filesystem::path(".")
                                            : std::filesystem::path(GetParam().at).parent_path());
    std::filesystem::create_directory_symlink(elsewhere, GetParam().at);
    EXPECT_EQ(openRecord("pvp", 1), nullptr);
    for (int game = 0; game < 2; ++game) {
        startRecord("pvp", {{1, 7, 7, 0}});
        appendRecord("pvp", {2, 8, 8, 0});
    }
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(readFile(elsewhere / GetParam().kept / (std::to_string(n) + ".txt")),
                  "1 " + std::to_string(n) + " 1 0\n")
            << "file " << n;
    EXPECT_EQ(filesIn((elsewhere / GetParam().kept).c_str()), (std::vector<std::string>{"1.txt", "2.txt", "3.txt"}));
    const std::string refused = "棋谱无法保存（路径中有不能跟随的链接），这一局不会被记录。";
    EXPECT_EQ(told, (std::vector<std::string>{refused, refused}));
    EXPECT_TRUE(std::filesystem::is_symlink(GetParam().at));
}

INSTANTIATE_TEST_SUITE_P(Records, LinkedFolder,
                         testing::Values(linkedFolderCase{"ModesFolder", "txt/pvp", ""},
                                         linkedFolderCase{"RecordsFolder", "txt", "pvp"}),
                         [](const auto& info) { return info.param.name; });

// A link put in the records' folder, to a file of the player's outside it or to no file yet.
struct linkCase {
    const char* name;
    const char* at;
    bool dangling;
};
void PrintTo(const linkCase& c, std::ostream* os) { *os << c.name; }

class PlantedLink : public testing::TestWithParam<linkCase> {};

// After three games 1.txt holds game 3 and 3.txt game 1. One name is then replaced by a link and a
// new game is started and continued. Rotation may move or drop the link itself, but the file it
// points to must not change.
TEST_P(PlantedLink, IsNeverWrittenThrough)
{
    tempdir dir;
    for (int game = 1; game <= 3; ++game)
        startRecord("pvp", {{1, game, game, 0}});
    const std::string outside = (dir.path / "important").string();
    if (!GetParam().dangling)
        writeFile(outside, "the player's own\n");
    const std::string at = std::string("txt/pvp/") + GetParam().at;
    // .1.txt.new does not exist at this point, and removing a missing name is no error.
    std::filesystem::remove(at);
    std::filesystem::create_symlink(outside, at);
    startRecord("pvp", {{1, 7, 7, 0}});
    appendRecord("pvp", {2, 8, 8, 0});
    EXPECT_EQ(readFile("txt/pvp/1.txt"), "1 7 7 0\n2 8 8 0\n");
    // The content alone would also match if it were read through a link, so the kind of file is
    // checked too.
    EXPECT_FALSE(std::filesystem::is_symlink("txt/pvp/1.txt"));
    // Writing through a dangling link would create its target, so the target must still be
    // missing.
    if (GetParam().dangling)
        EXPECT_FALSE(std::filesystem::exists(outside));
    else
        EXPECT_EQ(readFile(outside), "the player's own\n");
}

INSTANTIATE_TEST_SUITE_P(Records, PlantedLink,
                         testing::Values(linkCase{"NewFileToAFile", ".1.txt.new", false},
                                         linkCase{"NewFileToNoFile", ".1.txt.new", true},
                                         linkCase{"OldestToAFile", "3.txt", false},
                                         linkCase{"SecondToAFile", "2.txt", false},
                                         linkCase{"NewestToAFile", "1.txt", false},
                                         linkCase{"NewestToNoFile", "1.txt", true}),
                         [](const auto& info) { return info.param.name; });

// The parameter is true when the link points to a file that does not exist.
class LinkInTheGame : public testing::TestWithParam<bool> {};

TEST_P(LinkInTheGame, TakesNoMoveAndThePlayerIsTold)
{
    tempdir dir;
    telling t;
    startRecord("pve", {{1, 7, 7, 0}, {2, 8, 8, 0}});
    const std::string outside = (dir.path / "important").string();
    if (!GetParam())
        writeFile(outside, "the player's own\n");
    std::filesystem::remove("txt/pve/1.txt");
    std::filesystem::create_symlink(outside, "txt/pve/1.txt");
    // Unlike a new game, which can replace the link, a move in a running game has only this file
    // to go to, so it is refused. The second move is refused without another message.
    appendRecord("pve", {3, 9, 9, 0});
    appendRecord("pve", {4, 10, 10, 0});
    if (GetParam())
        EXPECT_FALSE(std::filesystem::exists(outside));
    else
        EXPECT_EQ(readFile(outside), "the player's own\n");
    // Says that the path contains a link that cannot be followed and that the later moves will not
    // be recorded.
    EXPECT_EQ(told, std::vector<std::string>{"棋谱无法保存（路径中有不能跟随的链接），这一局后面的棋步不会被记录。"});
}

INSTANTIATE_TEST_SUITE_P(Records, LinkInTheGame, testing::Bool(),
                         [](const auto& info) { return info.param ? "ToNoFile" : "ToAFile"; });

TEST(Reasons, EveryCauseThePlayerCanMeetIsSaidInChinese)
{
    const int causes[] = {ENOSPC, EDQUOT, EFBIG,  EACCES, EPERM,  EROFS, EEXIST, ENOTDIR, ENOTEMPTY, EISDIR,
                          ELOOP,  ENAMETOOLONG,   ENOENT, ENXIO,  EINVAL, EIO,   EBUSY,   EMFILE,    ENFILE};
    for (int cause : causes) {
        const std::string reason = reasonText(cause);
        // The cast is needed because isalpha is undefined for negative values, which the bytes of
        // Chinese text are where char is signed.
        const bool latin = std::any_of(reason.begin(), reason.end(), [](char c) { return std::isalpha((unsigned char)c); });
        EXPECT_TRUE(!reason.empty() && !latin) << std::strerror(cause) << ": " << reason;
    }
    EXPECT_EQ(reasonText(ENOSPC), "磁盘已满");
    // A cause no one expects: a Chinese sentence, then the system's own words.
    const std::string other = reasonText(EBADF);
    // A first byte of 0x80 or more is not ASCII, which shows that the text opens in Chinese before
    // the system's words follow.
    EXPECT_TRUE((unsigned char)other[0] >= 0x80 && other.ends_with(std::strerror(EBADF))) << other;
}

// code is the value stored in chessBord: 2 for odd move numbers and 1 for even ones.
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

// Sets up a cleared board and label table, reads the text from memory and compares everything,
// including cells and labels that should have stayed empty.
TEST_P(Reading, PlacesTheStonesAndLabelsOfTheRecord)
{
    const readCase& c = GetParam();
    clearstate();
    clearnum();
    winner = 9;  // replaced by every group read, kept when none is
    // The stream is opened for reading only, so the text is not written to despite the cast.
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
    // A label sits at the pixel of its cell, 25 apart from an offset of 65: x 7 gives 25 * 7 + 65
    // = 240. Entries without a label stay zero.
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

// winner is the fourth number of the last whole group read, so "1 7 7 3" followed by a cut group
// gives 3. The colour comes from the move number, not from the order: after a missing move 4, move
// 5 is still 2. A group with a cell off the board or a number outside 0 to 2046 places no stone
// and no label, and reading goes on after it. Text or an oversized number stops the reading.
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

// A record holds 225 moves: the longest one the game can write (CR LF line ends, a byte-order
// mark) is read whole, and nothing past it, however much follows.
TEST(Records, AReplayReadsAWholeRecordAndNoMore)
{
    std::string text = "\xEF\xBB\xBF";
    char line[32];
    for (int n = 1; n <= 225; ++n) {
        std::snprintf(line, sizeof line, "%3d %2d %2d %d\r\n", n, (n - 1) % 15, (n - 1) / 15, n == 225 ? 3 : 0);
        text += line;
    }
    ASSERT_EQ(long(text.size()), recordBytes);
    text += "226  7  7 1\r\n";
    clearstate();
    clearnum();
    FILE* fp = fmemopen(text.data(), text.size(), "r");
    ASSERT_NE(fp, nullptr);
    readRecord(fp);
    EXPECT_LE(std::ftell(fp), recordBytes);
    std::fclose(fp);
    EXPECT_EQ(num[225].data, 225);
    EXPECT_EQ(chessBord[14][14], 2);
    EXPECT_EQ(num[226].lon, 0) << "a move past what a record holds was read";
    EXPECT_EQ(winner, 3);

    // A huge file of blanks before a move: read no further than a record, so it shows no stone.
    std::string huge(8 << 20, ' ');
    huge += "1 7 7 1\n";
    clearstate();
    clearnum();
    winner = 9;
    fp = fmemopen(huge.data(), huge.size(), "r");
    ASSERT_NE(fp, nullptr);
    readRecord(fp);
    EXPECT_LE(std::ftell(fp), recordBytes);
    std::fclose(fp);
    EXPECT_EQ(chessBord[7][7], 0);
    EXPECT_EQ(winner, 9);
}

TEST(Records, AWrittenGameReadsBackAsPlayed)
{
    tempdir dir;
    startRecord("pvp", {{1, 7, 7, 0}});
    // Opposite corners with x and y exchanged, so swapping the two in writing or reading would put
    // the stones in the wrong colours.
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
