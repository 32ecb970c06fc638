// Games handed in from outside (command line, a dropped file, Ctrl+V) and the game on show
// copied out (Ctrl+C).
#include <algorithm>

#include "core/forms.h"
#include "screens/modes.h"
#include "screens/travel.h"
#include "screens_fixture.h"
#include "system.h"

namespace {

// Black's five along row 8 from d to h, white just below it.
const std::vector<std::pair<int, int>> blackWins = {{3, 7}, {3, 8}, {4, 7}, {4, 8}, {5, 7},
                                                    {5, 8}, {6, 7}, {6, 8}, {7, 7}};
const std::string blackWinsMoves = "d8d7e8e7f8f7g8g7h8";
const char* blackWinsSgf = "(;FF[4]GM[4]SZ[15]RE[W+];B[dh];W[di];B[eh];W[ei];B[fh];W[fi];B[gh];W[gi];B[hh])";

void keyWithCtrl(int key)
{
    probeKey(key, true, KMOD_LCTRL);
    probeKey(key, false, KMOD_LCTRL);
}

void paste(const std::string& text)
{
    SDL_SetClipboardText(text.c_str());
    keyWithCtrl(SDLK_v);
}

void drop(const std::string& path)
{
    SDL_Event e{};
    e.type = SDL_DROPFILE;
    e.drop.file = SDL_strdup(path.c_str());
    SDL_PushEvent(&e);
}

std::string clipboard()
{
    char* text = SDL_GetClipboardText();
    std::string s = text ? text : "";
    SDL_free(text);
    return s;
}

// What Ctrl+C puts on the clipboard for a move string.
std::string copied(const std::string& moves)
{
    const std::string page = pageAddress;
    return page.empty() ? moves : page + "#" + moves + "\n" + moves;
}

class Travel : public ScreenTest {
protected:
    std::vector<std::string> notices;
    void SetUp() override
    {
        ScreenTest::SetUp();
        probeCaptions().clear();
        probeNotices([this](const std::string& text) { notices.push_back(text); });
    }
    void TearDown() override
    {
        probeNotices({});
        ScreenTest::TearDown();
    }
    static bool onPvp() { return !probeCaptions().empty() && probeCaptions().back() == "PVP"; }
};

// How a game reaches the game, before the frame given or in it.
struct wayIn {
    const char* name;
    void (*before)();         // before the title opens
    void (*inFrame)(int f);   // at each frame until the game is on show
};
void PrintTo(const wayIn& w, std::ostream* os) { *os << w.name; }

class OpeningAGame : public Travel, public testing::WithParamInterface<wayIn> {};

// The game shows on the two-player screen as a kept game's replay shows: every stone numbered,
// the result judged from the moves (the SGF's own result says white won), nothing recorded.
TEST_P(OpeningAGame, ShowsItAsAReplayOnTheTwoPlayerScreen)
{
    writeFile("games/won.sgf", blackWinsSgf);
    GetParam().before();
    int shownAt = -1;
    run(nullptr, [&](int f) {
        if (shownAt < 0 && onPvp() && win == -1)
            shownAt = f;
        if (shownAt < 0)
            GetParam().inFrame(f);
        return f < 300 && (shownAt < 0 || f < shownAt + 2);
    });
    ASSERT_GE(shownAt, 0) << "no replay on the two-player screen";
    EXPECT_TRUE(notices.empty()) << notices.front();
    EXPECT_EQ(statusText(), "复盘模式");
    EXPECT_EQ(replayText(), "复盘棋谱,黑棋胜。");
    for (int n = 1; n <= 9; ++n) {
        auto [x, y] = blackWins[n - 1];
        EXPECT_EQ(chessBord[x][y], n % 2 ? 2 : 1) << "move " << n;
        const auto& texts = probeTexts();
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const drawntext& t) {
            return t.text == std::to_string(n) && t.x == 25 * x + 65 && t.y == 25 * y + 65 &&
                   t.color == (n % 2 ? WHITE : BLACK);
        })) << "move " << n << " is not numbered on its stone";
    }
    EXPECT_EQ(stonesOnBoard(), 9);
    EXPECT_FALSE(std::filesystem::exists("txt")) << "an opened game is recorded";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, OpeningAGame,
    testing::Values(
        wayIn{"CommandLineMoveString", [] { openGame(blackWinsMoves); }, [](int) {}},
        wayIn{"CommandLineFile", [] { openGame("games/won.sgf"); }, [](int) {}},
        wayIn{"PastedLinkOnTheTitle", [] {},
              [](int f) {
                  if (f == 1)
                      paste("https://example.org/wuziqi/#" + blackWinsMoves + "\n" + blackWinsMoves);
              }},
        wayIn{"DroppedFileOnTheTitle", [] {},
              [](int f) {
                  if (f == 1)
                      drop("games/won.sgf");
              }},
        // On the title, with the press that left the two-player screen (退出) still the game
        // screens' last message: the screen that shows the game does not leave by it.
        wayIn{"PastedOnTheTitleAfterAGameScreensBack", [] {},
              [](int f) {
                  if (f < 2)
                      probePush(f == 0 ? press(60, 220) : press(470, 480));
                  if (f == 4)
                      paste(blackWinsMoves);
              }},
        // From the machine's screen, in the middle of its game.
        wayIn{"PastedOnTheMachinesScreen", [] {},
              [](int f) {
                  if (f < 2)
                      probePush(f == 0 ? press(60, 270) : release(60, 270));
                  if (f == 6)
                      paste(blackWinsMoves);
              }}),
    [](const auto& info) { return info.param.name; });

// A refused game leaves the screen as it was, says why in the message box and writes nothing.
struct refusal {
    const char* name;
    void (*before)();
    std::string text;  // pasted at the title when not empty
    std::string notice;
};
void PrintTo(const refusal& r, std::ostream* os) { *os << r.name; }

class RefusingAGame : public Travel, public testing::WithParamInterface<refusal> {};

TEST_P(RefusingAGame, SaysWhyAndStaysOnTheTitle)
{
    GetParam().before();
    run(nullptr, [&](int f) {
        if (f == 1 && !GetParam().text.empty())
            paste(GetParam().text);
        return f < 6;
    });
    EXPECT_EQ(notices, std::vector<std::string>{GetParam().notice});
    EXPECT_FALSE(onPvp());
    EXPECT_FALSE(gameWaiting());
    EXPECT_FALSE(std::filesystem::exists("txt"));
}

INSTANTIATE_TEST_SUITE_P(
    BadGames, RefusingAGame,
    testing::Values(refusal{"OtherSize", [] {}, "Piskvorky 20x20, 11:11, 0\n10,10,0\n",
                            "打不开这个棋局：只能打开 15 × 15 的棋局。"},
                    refusal{"TakenTwice", [] {}, "h8h8", "打不开这个棋局：第 2 步下在已有棋子的地方。"},
                    refusal{"MissingFile", [] { openGame("games/gone.psq"); }, "",
                            "打不开这个棋局：找不到文件 games/gone.psq。"}),
    [](const auto& info) { return info.param.name; });

// The replay box gives the result the moves make: an unfinished game is no draw.
TEST_F(Travel, UnfinishedGameSaysSo)
{
    openGame("h8i9");
    run(pvp, [](int f) { return f < 2; });
    EXPECT_EQ(replayText(), "复盘棋谱,未下完。");
    EXPECT_EQ(stonesOnBoard(), 2);
}

// Ctrl+C copies the game on show: one being played, a kept one replayed, one opened.
TEST_F(Travel, CopyGivesTheGamePlayed)
{
    if (!clipboardOfItsOwn)
        GTEST_SKIP() << "the clipboard is checked in a real window";
    clicks(pvp, {{px(7), px(7)}, {px(8), px(6)}, {px(9), px(7)}}, 2, [](int i) {
        if (i == 0)
            SDL_SetClipboardText("kept");  // in place of what an earlier test left there
    });
    EXPECT_EQ(clipboard(), "kept");  // a move played copies nothing
    run(pvp, [](int f) {
        if (f == 0)
            keyWithCtrl(SDLK_c);
        return f < 2;
    });
    EXPECT_EQ(clipboard(), copied("h8i9j8"));
}

TEST_F(Travel, CopyGivesTheGameReplayed)
{
    if (!clipboardOfItsOwn)
        GTEST_SKIP() << "the clipboard is checked in a real window";
    writeFile("txt/pvp/1.txt", "1 3 7 0\n2 3 8 0\n3 4 7 0\n4 4 8 0\n5 5 7 0\n6 5 8 0\n7 6 7 0\n8 6 8 0\n9 7 7 1\n");
    run(pvp, [](int f) {
        if (f < 2)
            probePush(f == 0 ? press(30, 330) : release(30, 330));
        if (f == 3)
            keyWithCtrl(SDLK_c);
        return f < 5;
    });
    EXPECT_EQ(replayText(), "复盘棋局1,黑棋胜。");
    EXPECT_EQ(clipboard(), copied(blackWinsMoves));
}

TEST_F(Travel, CopyGivesTheGameOpenedAndRestartLeavesIt)
{
    if (!clipboardOfItsOwn)
        GTEST_SKIP() << "the clipboard is checked in a real window";
    openGame(blackWinsMoves);
    bool restarted = false;
    run(pvp, [&](int f) {
        if (f == 1)
            keyWithCtrl(SDLK_c);
        if (f == 3 || f == 4)
            probePush(f == 3 ? press(460, 440) : release(460, 440));  // 重玩
        if (f == 6) {
            restarted = win == 0 && stonesOnBoard() == 0;
            keyWithCtrl(SDLK_v);  // the game copied, opened again
        }
        return f < 8;
    });
    EXPECT_TRUE(restarted);
    EXPECT_EQ(clipboard(), copied(blackWinsMoves));
    EXPECT_EQ(win, -1);
    EXPECT_EQ(stonesOnBoard(), 9);
    EXPECT_FALSE(std::filesystem::exists("txt"));
}

// Nothing on show, nothing copied.
TEST_F(Travel, CopyOfAnEmptyBoardLeavesTheClipboard)
{
    if (!clipboardOfItsOwn)
        GTEST_SKIP() << "the clipboard is checked in a real window";
    run(pvp, [](int f) {
        if (f == 0) {
            SDL_SetClipboardText("kept");
            keyWithCtrl(SDLK_c);
        }
        return f < 2;
    });
    EXPECT_EQ(clipboard(), "kept");
}

}  // namespace
