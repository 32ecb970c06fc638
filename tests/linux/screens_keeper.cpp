// One copy of the game keeps a records folder, and the records go where they can be written.
// Windows' copies are tested as processes under Wine (scripts/test-windows.sh).
#include <SDL2/SDL_ttf.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <optional>

#include "core/reasons.h"
#include "core/records.h"
#include "screens/keeping.h"
#include "screens/modes.h"
#include "screens_fixture.h"

namespace {

// The characters of a text that the game's own font cannot draw: a machine with no Chinese font
// (Windows without its Chinese fonts) would show each as an empty square in the box.
std::string undrawable(const std::string& text)
{
    TTF_Init();
    TTF_Font* own = TTF_OpenFont(GOMOKU_BINARY_DIR "/image/gomoku-cjk.otf", 18);
    std::string missing = own ? "" : "(no font)";
    for (size_t i = 0; own && i < text.size();) {
        const unsigned char lead = text[i];
        const size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        Uint32 c = n == 1 ? lead : lead & (0x7F >> n);
        for (size_t k = 1; k < n; ++k)
            c = c << 6 | (text[i + k] & 0x3F);
        if (c != '\n' && !TTF_GlyphIsProvided32(own, c))
            missing += text.substr(i, n);
        i += n;
    }
    if (own)
        TTF_CloseFont(own);
    TTF_Quit();
    return missing;
}

class Keeper : public ScreenTest {
protected:
    std::vector<std::string> notices;
    std::optional<std::string> home = std::getenv("HOME") ? std::optional<std::string>(std::getenv("HOME")) : std::nullopt;
    void SetUp() override
    {
        ScreenTest::SetUp();
        probeNotices([this](const std::string& text) { notices.push_back(text); });
        setenv("XDG_DATA_HOME", (dir.path / "data").c_str(), 1);
    }
    void TearDown() override
    {
        for (const std::string& text : notices)
            EXPECT_EQ(undrawable(text), "") << text;
        ScreenTest::TearDown();
        probeNotices({});
        unsetenv("XDG_DATA_HOME");
        if (home)
            setenv("HOME", home->c_str(), 1);
        else
            unsetenv("HOME");
        chmod(dir.path.c_str(), 0755);
        chmod((dir.path / "closed").c_str(), 0755);
    }
    // A folder of the test's own that the user running it may not enter, as another user's home:
    // false where this user enters it all the same (root with its powers).
    bool closedFolder()
    {
        std::filesystem::create_directory(dir.path / "closed");
        chmod((dir.path / "closed").c_str(), 0);
        return access((dir.path / "closed").c_str(), X_OK) != 0;
    }
    // A game of a stone or two between two players, from an empty board.
    void game(std::vector<std::pair<int, int>> stones)
    {
        clearstate();
        more(stones);
    }
    // More stones of the game on the board.
    void more(std::vector<std::pair<int, int>> stones)
    {
        for (auto& [x, y] : stones)
            x = px(x), y = px(y);
        clicks(pvp, stones);
    }
};

TEST_F(Keeper, ASecondCopyWritesNothingWhileTheFirstPlays)
{
    keepRecords();
    game({{1, 1}, {2, 2}});
    pid_t second = fork();
    if (second == 0) {
        // The second copy: told that the game runs already, it ends there.
        probeNotices([](const std::string& text) { _exit(text == "五子棋已在运行" ? 0 : 4); });
        keepRecords();
        game({{9, 9}});
        _exit(3);
    }
    int status = -1;
    waitpid(second, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second copy ended with " << status;
    game({{3, 3}});
    EXPECT_EQ(readFile("txt/pvp/1.txt"), "1 3 3 0\n");
    EXPECT_EQ(readFile("txt/pvp/2.txt"), "1 1 1 0\n2 2 2 0\n");
    EXPECT_FALSE(std::filesystem::exists("txt/pvp/3.txt"));
}

// What a box can say beyond the notes above, and its button: every reason, and a record that
// fails in the middle of a game.
TEST_F(Keeper, EveryWordOfTheBoxesIsInTheGamesOwnFont)
{
    for (int error = 1; error < 134; ++error)
        EXPECT_EQ(undrawable(reasonText(error)), "") << reasonText(error);
    for (const char* text : {"确定", "五子棋已在运行"})
        EXPECT_EQ(undrawable(text), "") << text;
    keepRecords();
    clearstate();
    // A folder in the record's place once the first stone is down.
    clicks(pvp, {{px(1), px(1)}, {px(2), px(2)}}, 2, [](int i) {
        if (i == 0 && std::filesystem::remove("txt/pvp/1.txt"))
            std::filesystem::create_directory("txt/pvp/1.txt");
    });
    EXPECT_EQ(notices, std::vector<std::string>{"棋谱无法保存（那里有一个同名的文件夹），这一局后面的棋步不会被记录。"});
}

// A working folder the game cannot write, made so in a way that holds even for root.
struct unwritableCase {
    const char* name;
    void (*make)();
    int error;
    const char* reason;
};
void PrintTo(const unwritableCase& c, std::ostream* os) { *os << c.name; }

class Unwritable : public Keeper, public testing::WithParamInterface<unwritableCase> {};

TEST_P(Unwritable, RecordsGoToThePlayersOwnFolderAndThePlayerIsToldOnce)
{
    std::filesystem::create_directory("data");
    GetParam().make();
    if (!std::filesystem::exists("txt") && access(".", W_OK) == 0)
        GTEST_SKIP() << "root writes the folder all the same: tests/keeper.sh runs this as another user";
    testing::internal::CaptureStderr();
    keepRecords();
    EXPECT_TRUE(notices.empty()) << "said before the first record";
    game({{1, 1}, {2, 2}});
    game({{3, 3}});
    const std::string said = testing::internal::GetCapturedStderr();
    const std::string folder = (dir.path / "data/wuziqi/txt").string();
    EXPECT_EQ(readFile(folder + "/pvp/1.txt"), "1 3 3 0\n");
    EXPECT_EQ(readFile(folder + "/pvp/2.txt"), "1 1 1 0\n2 2 2 0\n");
    EXPECT_EQ(notices, std::vector<std::string>{std::string("棋谱无法存入游戏所在的文件夹（") + GetParam().reason +
                                                "），改存在：\n" + folder});
    EXPECT_EQ(said, std::string("gomoku: cannot write txt: ") + std::strerror(GetParam().error) +
                        "; the records go to " + folder + "\n");
    EXPECT_FALSE(std::filesystem::is_directory("txt"));
}

INSTANTIATE_TEST_SUITE_P(
    Keeper, Unwritable,
    testing::Values(unwritableCase{"AFileNamedTxt", [] { std::ofstream("txt") << "a file\n"; }, ENOTDIR,
                                   "那里有一个同名的文件"},
                    unwritableCase{"NoPermission", [] { chmod(".", 0555); }, EACCES, "没有写入的权限"}),
    [](const auto& info) { return info.param.name; });

// A link planted at the records' folder or at its lock, dangling or to a folder elsewhere: the
// game makes, writes and moves nothing there. The records go to the player's own folder, and
// the first record says why.
struct plantedCase {
    const char* name;
    const char* at;
    bool toAFolder;  // else to a name not there yet
};
void PrintTo(const plantedCase& c, std::ostream* os) { *os << c.name; }

class Planted : public Keeper, public testing::WithParamInterface<plantedCase> {};

TEST_P(Planted, IsNeverFollowedAndTheRecordsGoToThePlayersFolder)
{
    const std::filesystem::path outside = dir.path / "outside";
    if (GetParam().toAFolder)
        writeFile(outside / "pvp/1.txt", "1 5 5 0\n");
    std::filesystem::create_directories(std::filesystem::path(GetParam().at).parent_path().empty()
                                            ? std::filesystem::path(".")
                                            : std::filesystem::path(GetParam().at).parent_path());
    std::filesystem::create_symlink(outside, GetParam().at);
    testing::internal::CaptureStderr();
    keepRecords();
    game({{1, 1}, {2, 2}});
    testing::internal::GetCapturedStderr();
    const std::string folder = (dir.path / "data/wuziqi/txt").string();
    EXPECT_EQ(readFile(folder + "/pvp/1.txt"), "1 1 1 0\n2 2 2 0\n");
    EXPECT_EQ(notices, std::vector<std::string>{"棋谱无法存入游戏所在的文件夹（路径中有不能跟随的链接），改存在：\n" +
                                                folder});
    if (GetParam().toAFolder) {
        EXPECT_EQ(readFile(outside / "pvp/1.txt"), "1 5 5 0\n");
        EXPECT_FALSE(std::filesystem::exists(outside / ".lock"));
        EXPECT_FALSE(std::filesystem::exists(outside / "pvp/2.txt"));
    } else {
        EXPECT_FALSE(std::filesystem::exists(outside));
    }
    EXPECT_TRUE(std::filesystem::is_symlink(GetParam().at));
}

INSTANTIATE_TEST_SUITE_P(Keeper, Planted,
                         testing::Values(plantedCase{"LockToNoFile", "txt/.lock", false},
                                         plantedCase{"RecordsFolderToAFolder", "txt", true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Keeper, NoPlaceAtAllPlaysOnAndSaysWhyOnce)
{
    std::ofstream("txt") << "a file\n";
    std::ofstream("data") << "a file where the player's folder should be\n";
    testing::internal::CaptureStderr();
    keepRecords();
    game({{1, 1}, {2, 2}});
    game({{3, 3}});
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(stonesOnBoard(), 1);
    EXPECT_EQ(notices, std::vector<std::string>{"棋谱无法保存（那里有一个同名的文件），这次玩的棋局不会被记录。"});
    EXPECT_EQ(said, "gomoku: cannot write txt/pvp/1.txt: Not a directory\n"
                    "gomoku: cannot write txt/pvp/1.txt: Not a directory\n");
    EXPECT_EQ(readFile("txt"), "a file\n");
}

// The box that says a game will not be recorded comes over the frame that shows its first
// recorded stone, in each mode: the stone is on the window while the box is up.
struct firstStoneCase {
    const char* name;
    void (*screen)();
    std::vector<std::pair<int, int>> clicks;
    int x, y;  // the cell of the stone the box comes with
};
void PrintTo(const firstStoneCase& c, std::ostream* os) { *os << c.name; }

class FirstStone : public Keeper, public testing::WithParamInterface<firstStoneCase> {};

TEST_P(FirstStone, IsOnTheWindowWhileTheBoxSaysItIsNotRecorded)
{
    std::ofstream("txt") << "a file\n";
    std::ofstream("data") << "a file where the player's folder should be\n";
    testing::internal::CaptureStderr();
    keepRecords();
    const int cx = px(GetParam().x), cy = px(GetParam().y);
    std::optional<color_t> shownThen;
    probeNotices([&](const std::string& text) {
        notices.push_back(text);
        shownThen = probeShown()[size_t(cy) * 499 + size_t(cx)];
    });
    clearstate();
    clicks(GetParam().screen, GetParam().clicks);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(notices, std::vector<std::string>{"棋谱无法保存（那里有一个同名的文件），这次玩的棋局不会被记录。"});
    ASSERT_NE(chessBord[GetParam().x][GetParam().y], 0);
    // The stone's pixel as the board now draws it, which an empty cell's is not.
    ASSERT_NE(probePixel(cx, cy), probePixel(px(12), px(12)));
    EXPECT_EQ(shownThen, probePixel(cx, cy));
}

INSTANTIATE_TEST_SUITE_P(
    Keeper, FirstStone,
    testing::Values(firstStoneCase{"TwoPlayers", pvp, {{px(1), px(1)}}, 1, 1},
                    // The machine's opening is recorded with the person's answer.
                    firstStoneCase{"PersonAndMachine", pve, {{px(1), px(1)}}, 1, 1},
                    firstStoneCase{"TwoMachines", eve, {{470, 410}, {240, 470}}, 7, 7}),
    [](const auto& info) { return info.param.name; });

// A working folder or a player's folder the system will not even let the game look at. Each
// plays on with the records where they can go, or without them, and says so once.
struct unseenCase {
    const char* name;
    void (*make)();
    bool toPlayersFolder;  // else nowhere
};
void PrintTo(const unseenCase& c, std::ostream* os) { *os << c.name; }

class Unseen : public Keeper, public testing::WithParamInterface<unseenCase> {};

TEST_P(Unseen, PlaysOnAndSaysSoOnce)
{
    std::filesystem::create_directory("data");
    if (!closedFolder() && std::string(GetParam().name) != "TxtALinkToItself")
        GTEST_SKIP() << "this user may enter any folder: tests/keeper.sh runs this as a user who may not";
    GetParam().make();
    testing::internal::CaptureStderr();
    keepRecords();
    game({{1, 1}, {2, 2}});
    game({{3, 3}});
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(stonesOnBoard(), 1);
    ASSERT_EQ(notices.size(), 1u);
    const std::string folder = (dir.path / "data/wuziqi/txt").string();
    if (GetParam().toPlayersFolder) {
        EXPECT_TRUE(notices[0].starts_with("棋谱无法存入游戏所在的文件夹（")) << notices[0];
        EXPECT_TRUE(notices[0].ends_with("），改存在：\n" + folder)) << notices[0];
        EXPECT_EQ(readFile(folder + "/pvp/1.txt"), "1 3 3 0\n");
        EXPECT_EQ(readFile(folder + "/pvp/2.txt"), "1 1 1 0\n2 2 2 0\n");
    } else {
        EXPECT_TRUE(notices[0].starts_with("棋谱无法保存（")) << notices[0];
        EXPECT_FALSE(std::filesystem::exists(folder));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keeper, Unseen,
    testing::Values(
        unseenCase{"TxtALinkToItself", [] { std::filesystem::create_symlink("txt", "txt"); }, true},
        unseenCase{"TxtALinkIntoAFolderNotToBeEntered",
                   [] { std::filesystem::create_directory_symlink("closed/gomoku-records", "txt"); }, true},
        // The player's folder under a home that may not be read, and a working folder that may
        // not be written.
        unseenCase{"APlayersFolderUnderAHomeNotToBeRead",
                   [] {
                       unsetenv("XDG_DATA_HOME");
                       setenv("HOME", (std::filesystem::current_path() / "closed").c_str(), 1);
                       chmod(".", 0555);
                   },
                   false}),
    [](const auto& info) { return info.param.name; });

// A copy of the game that plays on after its records' folder was deleted under it.
class Deleted : public Keeper {
protected:
    // Runs a second copy that keeps the records, plays a stone at (9, 9) and holds them until
    // `whileHeld` has run here.
    void secondCopy(const std::function<void()>& whileHeld)
    {
        int played[2], done[2];
        ASSERT_EQ(pipe(played), 0);
        ASSERT_EQ(pipe(done), 0);
        pid_t second = fork();
        if (second == 0) {
            close(played[0]);
            close(done[1]);
            keepRecords();
            game({{9, 9}});
            char c = notices.empty() ? 'y' : 'n';
            (void)!write(played[1], &c, 1);
            (void)!read(done[0], &c, 1);  // until the first copy has played, or has ended
            _exit(0);
        }
        close(played[1]);
        close(done[0]);
        char c = 0;
        (void)!read(played[0], &c, 1);
        EXPECT_EQ(c, 'y') << "the second copy ended before its game, or said something";
        whileHeld();
        close(done[1]);
        close(played[0]);
        int status = -1;
        waitpid(second, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second copy ended with " << status;
    }
};

TEST_F(Deleted, WhileASecondCopyKeepsTheNewFolderTheFirstWritesNothingAndSaysSoOnce)
{
    keepRecords();
    game({{1, 1}});
    std::filesystem::remove_all("txt");
    testing::internal::CaptureStderr();
    secondCopy([&] {
        game({{3, 3}});
        game({{4, 4}});
    });
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(readFile("txt/pvp/1.txt"), "1 9 9 0\n");
    EXPECT_FALSE(std::filesystem::exists("txt/pvp/2.txt"));
    EXPECT_EQ(notices, std::vector<std::string>{"棋谱文件夹已由另一个五子棋使用，这次玩的棋局不会被记录。"});
    EXPECT_NE(said.find("another copy of the game keeps the records in txt"), std::string::npos) << said;
}

// The folder deleted in the middle of a game, and a second copy's game begun in the folder made
// anew: the first copy's later moves go into no game, and it says so once.
TEST_F(Deleted, MidGameTheFirstCopysMovesNeverGoIntoTheSecondsGame)
{
    keepRecords();
    game({{1, 1}, {2, 2}});
    std::filesystem::remove_all("txt");
    int played[2], moved[2];
    ASSERT_EQ(pipe(played), 0);
    ASSERT_EQ(pipe(moved), 0);
    pid_t second = fork();
    if (second == 0) {
        close(played[0]);
        close(moved[1]);
        keepRecords();
        game({{10, 10}, {11, 11}});
        char c = 'y';
        (void)!write(played[1], &c, 1);
        (void)!read(moved[0], &c, 1);  // until the first copy has played on
        more({{12, 12}});
        _exit(notices.empty() ? 0 : 5);
    }
    close(played[1]);
    close(moved[0]);
    char c = 0;
    (void)!read(played[0], &c, 1);
    EXPECT_EQ(c, 'y') << "the second copy ended before its game";
    testing::internal::CaptureStderr();
    more({{3, 3}, {4, 4}});
    const std::string said = testing::internal::GetCapturedStderr();
    close(moved[1]);
    close(played[0]);
    int status = -1;
    waitpid(second, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second copy ended with " << status;
    EXPECT_EQ(readFile("txt/pvp/1.txt"), "1 10 10 0\n2 11 11 0\n3 12 12 0\n");
    EXPECT_EQ(stonesOnBoard(), 4);
    EXPECT_EQ(notices, std::vector<std::string>{"棋谱无法保存（棋谱文件夹已不在，或已由另一个五子棋使用），"
                                                "这一局后面的棋步不会被记录。"});
    EXPECT_NE(said.find("the records' folder is no longer this copy's"), std::string::npos) << said;
}

TEST_F(Deleted, WithNoOtherCopyTheFolderIsTakenAgain)
{
    keepRecords();
    game({{1, 1}});
    std::filesystem::remove_all("txt");
    game({{3, 3}});
    EXPECT_EQ(readFile("txt/pvp/1.txt"), "1 3 3 0\n");
    EXPECT_TRUE(notices.empty());
    // Held again: a copy started now is turned away.
    pid_t second = fork();
    if (second == 0) {
        probeNotices([](const std::string& text) { _exit(text == "五子棋已在运行" ? 0 : 4); });
        keepRecords();
        _exit(3);
    }
    int status = -1;
    waitpid(second, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the copy started after ended with " << status;
}

}  // namespace
