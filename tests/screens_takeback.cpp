// 悔棋 on the game screens, by Ctrl+Z: what each mode takes back, the screen and the records
// then those of a game that never had the stones, and when it is refused.
#include <SDL2/SDL.h>

#include <map>

#include "core/settings.h"
#include "core/forms.h"
#include "screens/modes.h"
#include "screens/thinking.h"
#include "screens_fixture.h"

#ifdef _WIN32  // after the layer's headers, whose SRCCOPY windows.h would stand in for
#include <windows.h>
#endif

namespace {

// A press of the mouse at a pixel, or Ctrl+Z.
struct act {
    int x, y;
};
constexpr act ctrlZ{-1, -1};
act cell(int x, int y) { return {px(x), px(y)}; }
const act startButton{470, 410}, nextButton{240, 470};

class TakeBack : public ScreenTest {
protected:
    void TearDown() override
    {
        holdAnswers(false);
        dropThinking();
        machineLevel[1] = machineLevel[2] = 0;
        settings = {};
        ScreenTest::TearDown();
    }

    // Each act in two frames (a press and its release, Ctrl+Z down and up), then `after` frames.
    static void acts(void (*screen)(), const std::vector<act>& list, int after = 3)
    {
        const int frames = int(list.size()) * 2 + after;
        run(screen, [&](int f) {
            const int i = f / 2;
            if (i < int(list.size())) {
                const act a = list[i];
                if (a.x < 0)
                    probeKey(SDLK_z, f % 2 == 0, KMOD_LCTRL);
                else
                    probePush(f % 2 == 0 ? press(a.x, a.y) : release(a.x, a.y));
            }
            return f < frames;
        });
    }

    // Every file of the mode's folder with its bytes, hidden ones too.
    static std::map<std::string, std::string> folder(const char* mode)
    {
        std::map<std::string, std::string> files;
        const std::filesystem::path at = std::filesystem::path("txt") / mode;
        if (std::filesystem::exists(at))
            for (const auto& entry : std::filesystem::directory_iterator(at))
                files[entry.path().filename().string()] = readFile(entry.path());
        return files;
    }

    // What a game leaves: the board, the turn, the screen's pixels and texts, the records.
    struct outcome {
        std::vector<int> board;
        int player, win, step;
        std::string status, replay;
        std::vector<color_t> shown;
        std::map<std::string, std::string> records;
        bool operator==(const outcome&) const = default;
    };
    static outcome seen(const char* mode)
    {
        std::vector<int> board;
        for (auto& column : chessBord)
            board.insert(board.end(), std::begin(column), std::end(column));
        return {board, player, win, step, statusText(), replayBox(), probeShown(), folder(mode)};
    }
    // The last text drawn in the replay box: the replay hint, or a replay's title and result.
    static std::string replayBox()
    {
        std::string text;
        for (const drawntext& t : probeTexts())
            if (t.x == 0 && (t.y == 455 || t.y == 465))
                text = t.text;
        return text;
    }
    // A new game in the same working folder, with the same kept games.
    static void again(const std::map<std::string, std::string>& kept, const char* mode)
    {
        std::filesystem::remove_all("txt");
        for (const auto& [name, text] : kept)
            writeFile(std::filesystem::path("txt") / mode / name, text);
        clearstate();
        clearnum();
        msg = {};
        probeTexts().clear();
        forgetShown();
    }
};


struct modeCase {
    const char* name;
    void (*screen)();
    const char* mode;
    std::vector<act> played;       // what both games play first
    std::vector<act> takenBack;    // then the one game plays these and takes them back
    std::vector<act> playedAfter;  // then both play these
};
void PrintTo(const modeCase& c, std::ostream* os) { *os << c.name; }

class Modes : public TakeBack, public testing::WithParamInterface<modeCase> {};

// The stones played and taken back in one run: Ctrl+Z as many times as the mode takes them.
TEST_P(Modes, CtrlZTakesBackToThePositionPlayedDirectly)
{
    const modeCase& c = GetParam();
    const std::map<std::string, std::string> kept{{"1.txt", "1 1 1 0\n"}, {"2.txt", "1 2 2 0\n"}, {"3.txt", "1 3 3 0\n"}};
    again(kept, c.mode);
    std::vector<act> direct = c.played;
    direct.insert(direct.end(), c.playedAfter.begin(), c.playedAfter.end());
    acts(c.screen, direct);
    const outcome expected = seen(c.mode);
    const std::vector<playedstone> expectedMoves = played;

    again(kept, c.mode);
    std::vector<act> taken = c.played;
    taken.insert(taken.end(), c.takenBack.begin(), c.takenBack.end());
    taken.insert(taken.end(), c.playedAfter.begin(), c.playedAfter.end());
    acts(c.screen, taken);
    const outcome now = seen(c.mode);
    EXPECT_EQ(now.records, expected.records);
    EXPECT_EQ(now.board, expected.board);
    EXPECT_EQ(std::tie(now.player, now.win, now.step), std::tie(expected.player, expected.win, expected.step));
    EXPECT_EQ(now.status, expected.status);
    EXPECT_EQ(now.replay, expected.replay);
    EXPECT_TRUE(now.shown == expected.shown) << "the window's pixels differ";
    ASSERT_EQ(played.size(), expectedMoves.size());
    for (std::size_t i = 0; i < played.size(); ++i)
        EXPECT_TRUE(played[i].x == expectedMoves[i].x && played[i].y == expectedMoves[i].y) << "move " << i + 1;
}

const std::vector<act> pvpGame{cell(3, 3), cell(4, 4), cell(5, 3)};
INSTANTIATE_TEST_SUITE_P(
    Screens, Modes,
    testing::Values(
        modeCase{"PvpOneStone", pvp, "pvp", pvpGame, {cell(9, 9), ctrlZ}, {}},
        modeCase{"PvpTwoStonesThenPlayedOn", pvp, "pvp", pvpGame, {cell(9, 9), cell(10, 10), ctrlZ, ctrlZ},
                 {cell(0, 0), cell(14, 14)}},
        modeCase{"PvpToTheEmptyBoard", pvp, "pvp", {}, {cell(9, 9), cell(10, 10), ctrlZ, ctrlZ}, {}},
        modeCase{"PvpToTheEmptyBoardThenPlayedAgain", pvp, "pvp", {}, {cell(9, 9), ctrlZ}, {cell(6, 6), cell(7, 6)}},
        modeCase{"PveTwoStones", pve, "pve", {cell(3, 3)}, {cell(12, 12), ctrlZ}, {}},
        modeCase{"PveFourStonesThenPlayedOn", pve, "pve", {cell(3, 3)}, {cell(12, 12), cell(0, 14), ctrlZ, ctrlZ},
                 {cell(1, 1)}},
        modeCase{"PveToTheOpeningStone", pve, "pve", {}, {cell(3, 3), ctrlZ}, {}},
        modeCase{"PveToTheOpeningStoneThenPlayedAgain", pve, "pve", {}, {cell(3, 3), cell(4, 4), ctrlZ, ctrlZ},
                 {cell(5, 5)}},
        modeCase{"EveOneStone", eve, "eve", {startButton, nextButton, nextButton}, {nextButton, ctrlZ}, {}},
        modeCase{"EveThreeStonesThenPlayedOn", eve, "eve", {startButton, nextButton, nextButton},
                 {nextButton, nextButton, nextButton, ctrlZ, ctrlZ, ctrlZ}, {nextButton}},
        modeCase{"EveToTheEmptyBoardThenPlayedAgain", eve, "eve", {startButton}, {nextButton, ctrlZ},
                 {nextButton, nextButton}}),
    [](const auto& info) { return info.param.name; });

// Black's five along row 3, white's four stones between.
const std::vector<act> blackWins{cell(3, 3), cell(3, 5), cell(4, 3), cell(4, 5), cell(5, 3),
                                 cell(5, 5), cell(6, 3), cell(6, 5), cell(7, 3)};

TEST_F(TakeBack, AWonGameOpensAgainAndIsWonAgainAsBefore)
{
    acts(pvp, blackWins);
    ASSERT_EQ(win, 1);
    const std::string won = readFile("txt/pvp/1.txt");
    std::vector<act> list = blackWins;
    list.push_back(ctrlZ);
    again({}, "pvp");
    acts(pvp, list);
    EXPECT_EQ(win, 0);
    EXPECT_EQ(chessBord[7][3], 0);
    EXPECT_EQ(player, 2);
    EXPECT_EQ(statusText(), "该黑棋了");
    const auto lines = splitLines(readFile("txt/pvp/1.txt"));
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines.back(), "8 6 5 0");
    list.push_back(cell(7, 3));
    again({}, "pvp");
    acts(pvp, list);
    EXPECT_EQ(win, 1);
    EXPECT_EQ(statusText(), "黑棋获胜");
    EXPECT_EQ(readFile("txt/pvp/1.txt"), won);
}

// The person plays along the bottom row, out of the way, until the machine has five.
TEST_F(TakeBack, TheMachinesWinIsTakenBackWithThePersonsStoneBeforeIt)
{
    int next = 0;
    run(pve, [&](int f) {
        if (f % 2 == 0 && win == 0 && player == 1) {
            while (chessBord[next % 15][14 - next / 15 * 14] != 0)
                ++next;
            probePush(press(px(next % 15), px(14 - next / 15 * 14)));
        } else {
            probePush(release(0, 0));
        }
        return win == 0 && f < 200;
    });
    ASSERT_EQ(win, 1) << "the machine did not win";
    const int stones = stonesOnBoard();
    const auto lines = splitLines(readFile("txt/pve/1.txt"));
    probeSaid().clear();
    run(pve, [](int f) {
        probeKey(SDLK_z, f == 0, KMOD_LCTRL);
        return f < 2;
    });
    EXPECT_EQ(win, 0);
    EXPECT_EQ(stonesOnBoard(), stones - 2);
    EXPECT_EQ(player, 1);
    EXPECT_EQ(statusText(), "该人类了");
    const auto left = splitLines(readFile("txt/pve/1.txt"));
    EXPECT_EQ(left, std::vector<std::string>(lines.begin(), lines.end() - 2));
    // Said: both stones, the machine's first, then whose turn it is.
    ASSERT_GE(lines.size(), 2u);
    int n, x, y, state, bx, by;
    ASSERT_EQ(std::sscanf(lines.back().c_str(), "%d %d %d %d", &n, &bx, &by, &state), 4);
    ASSERT_EQ(std::sscanf(lines[lines.size() - 2].c_str(), "%d %d %d %d", &n, &x, &y, &state), 4);
    const std::string said = "悔棋：拿回黑棋 " + cellText(bx, by) + "，拿回白棋 " + cellText(x, y) + "。该人类了。";
    bool heard = false;
    for (const std::string& text : probeSaid())
        heard = heard || text.starts_with(said);
    EXPECT_TRUE(heard) << (probeSaid().empty() ? "" : probeSaid().back());
}

TEST_F(TakeBack, TheMachinesOwnWinOpensAgainAndPlaysOn)
{
    run(eve, [](int f) {
        if (f == 0)
            probePush(press(startButton.x, startButton.y));
        if (f == 1)
            probePush(press(nextButton.x, nextButton.y));  // held: a stone a frame
        return win == 0 && f < 240;
    });
    ASSERT_GT(win, 0) << "no end";
    const int stones = stonesOnBoard();
    run(eve, [](int f) {
        if (f == 0)
            probePush(release(nextButton.x, nextButton.y));
        probeKey(SDLK_z, f == 1, KMOD_LCTRL);
        if (f == 4)
            probePush(press(nextButton.x, nextButton.y));
        if (f == 5)
            probePush(release(nextButton.x, nextButton.y));
        if (f == 3) {
            EXPECT_EQ(win, 0);
            EXPECT_EQ(statusText(), "点此继续");
        }
        return f < 7;
    });
    EXPECT_EQ(stonesOnBoard(), stones) << "a stone taken back, and one played again";
    EXPECT_EQ(int(splitLines(readFile("txt/eve/1.txt")).size()), stones);
}

// Nothing is taken back, drawn, said or written while Ctrl+Z is refused.
struct refusedCase {
    const char* name;
    void (*screen)();
    const char* mode;
    std::vector<act> before;
    void (*setUp)();
};
void PrintTo(const refusedCase& c, std::ostream* os) { *os << c.name; }

class Refused : public TakeBack, public testing::WithParamInterface<refusedCase> {};

TEST_P(Refused, CtrlZDoesNothing)
{
    const refusedCase& c = GetParam();
    writeFile(std::string("txt/") + c.mode + "/1.txt", "1 7 7 0\n2 8 8 0\n3 9 9 0\n");
    if (c.setUp)
        c.setUp();
    std::vector<int> board;
    std::map<std::string, std::string> records;
    std::vector<color_t> shown;
    int state = 0, moves = 0;
    const int frames = int(c.before.size()) * 2;
    run(c.screen, [&](int f) {
        if (f < frames) {
            const act a = c.before[f / 2];
            probePush(f % 2 == 0 ? press(a.x, a.y) : release(a.x, a.y));
        } else if (f == frames + 1) {
            for (auto& column : chessBord)
                board.insert(board.end(), std::begin(column), std::end(column));
            records = folder(c.mode);
            shown = probeShown();
            state = win;
            moves = step;
            EXPECT_TRUE(!c.setUp || thinking()) << "the machine is not thinking";
            probeSaid().clear();
            probeKey(SDLK_z, true, KMOD_LCTRL);
        } else if (f == frames + 2) {
            probeKey(SDLK_z, false, KMOD_LCTRL);
        }
        return f < frames + 4;
    });
    std::vector<int> now;
    for (auto& column : chessBord)
        now.insert(now.end(), std::begin(column), std::end(column));
    EXPECT_EQ(now, board);
    EXPECT_EQ(win, state);
    EXPECT_EQ(step, moves);
    EXPECT_EQ(folder(c.mode), records);
    EXPECT_TRUE(probeShown() == shown) << "the window changed";
    for (const std::string& text : probeSaid())
        EXPECT_EQ(text.find("悔棋"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, Refused,
    testing::Values(refusedCase{"PvpNoStone", pvp, "pvp", {}, nullptr},
                    refusedCase{"PvpReplayOnShow", pvp, "pvp", {{30, 330}}, nullptr},
                    refusedCase{"PveOnlyTheOpeningStone", pve, "pve", {}, nullptr},
                    refusedCase{"PveReplayOnShow", pve, "pve", {{30, 330}}, nullptr},
                    refusedCase{"PveTheMachineThinking", pve, "pve", {cell(3, 3)},
                                [] {
                                    settings.level = 4;
                                    holdAnswers(true);
                                }},
                    refusedCase{"EveNoStone", eve, "eve", {startButton}, nullptr},
                    refusedCase{"EveReplayOnShow", eve, "eve", {{30, 330}}, nullptr},
                    refusedCase{"EveTheMachineThinking", eve, "eve", {startButton, nextButton, nextButton},
                                [] {
                                    settings.blackLevel = settings.whiteLevel = 4;
                                    holdAnswers(true);
                                }}),
    [](const auto& info) { return info.param.name; });

#ifdef _WIN32
// Another program holds a file of the records open (an editor, a virus scanner), so that it can
// be neither renamed nor replaced: the take-back is made on the board, every kept game stays
// where it was, and the player is told.
struct heldCase {
    const char* name;
    const char* held;
    int stones;  // played before Ctrl+Z: 1 undoes the start, 2 takes a line off
};
void PrintTo(const heldCase& c, std::ostream* os) { *os << c.name; }

class HeldOpen : public TakeBack, public testing::WithParamInterface<heldCase> {};

std::vector<std::string> heldTold;

TEST_P(HeldOpen, CostsNoKeptGame)
{
    const heldCase& c = GetParam();
    for (int game = 3; game >= 1; --game)
        startRecord("pvp", {{1, game, game, 0}});
    clearstate();
    heldTold.clear();
    recordTell = [](const std::string& text) { heldTold.push_back(text); };
    std::map<std::string, std::string> before;
    HANDLE held = INVALID_HANDLE_VALUE;
    run(pvp, [&](int f) {
        const int played = c.stones * 2;
        if (f < played)
            probePush(f % 2 == 0 ? press(px(5 + f / 2), px(5)) : release(px(5 + f / 2), px(5)));
        if (f == played) {
            before = folder("pvp");
            held = CreateFileW((std::filesystem::path("txt/pvp") / c.held).c_str(), GENERIC_READ,
                               FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
            EXPECT_NE(held, INVALID_HANDLE_VALUE);
            probeKey(SDLK_z, true, KMOD_LCTRL);
        }
        if (f == played + 1)
            probeKey(SDLK_z, false, KMOD_LCTRL);
        return f < played + 3;
    });
    CloseHandle(held);
    recordTell = nullptr;
    EXPECT_EQ(stonesOnBoard(), c.stones - 1) << "taken back on the board all the same";
    EXPECT_EQ(folder("pvp"), before);
    ASSERT_EQ(heldTold.size(), 1u);
    EXPECT_TRUE(heldTold[0].starts_with("棋谱无法保存（") &&
                heldTold[0].ends_with("），悔棋未记入棋谱，这一局后面的棋步不会被记录。"))
        << heldTold[0];
}

INSTANTIATE_TEST_SUITE_P(Screens, HeldOpen,
                         testing::Values(heldCase{"StartUndoneTheGamesOwnFile", "1.txt", 1},
                                         heldCase{"StartUndoneTheSecond", "2.txt", 1},
                                         heldCase{"StartUndoneTheThird", "3.txt", 1},
                                         heldCase{"StartUndoneTheGamePutAside", ".3.txt.old", 1},
                                         heldCase{"LineTakenOffTheGamesOwnFile", "1.txt", 2}),
                         [](const auto& info) { return info.param.name; });
#endif

}  // namespace
