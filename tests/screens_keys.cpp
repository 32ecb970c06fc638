// The screens played by keys alone, through the real layer: the title's choices, a game, the
// replay buttons, 开始 and 点此继续, the highlight that only keys show, and what is said.
#include <SDL2/SDL.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "screens/modes.h"
#include "screens/title.h"
#include "screens_fixture.h"

namespace {

using namespace std::chrono_literals;

struct stroke {
    int key;
    int mods = 0;
    int repeats = 0;  // the keyboard's repeats while the key is held, one a frame
};
const stroke tab{SDLK_TAB}, backtab{SDLK_TAB, KMOD_LSHIFT}, enter{SDLK_RETURN}, space{SDLK_SPACE},
    esc{SDLK_ESCAPE}, up{SDLK_UP}, down{SDLK_DOWN}, left{SDLK_LEFT}, right{SDLK_RIGHT};

SDL_Event mouseMotion(int x, int y)
{
    SDL_Event e{};
    e.motion = {SDL_MOUSEMOTION, 0, 1, 0, 0, x, y, 1, 1};
    return e;
}

class Keys : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        probeCaptions().clear();
        probeSaid().clear();
    }
    void TearDown() override
    {
        ScreenTest::TearDown();
        hide();
    }

    // The keyboard stays in use from screen to screen until the mouse moves: it moves, so that
    // the next screen starts with the highlight hidden.
    static void hide()
    {
        SDL_Event e = mouseMotion(1, 1);
        SDL_PushEvent(&e);
        probeFrames([](int) {});
        delay_fps(60);
        probeFrames({});
        while (mousemsg())
            getmouse();
    }

    // Runs the screen (page() for the title) typing the keys: each pressed in a frame of its
    // own, its repeats in the frames after, and let go in the next; then `after` more frames.
    // `typed(i)` looks once key i has been let go. False when the screen left before the end.
    bool typing(void (*screen)(), std::vector<stroke> keys, int after = 2, std::function<void(int i)> typed = {})
    {
        hide();
        bool ended = false;
        std::vector<std::pair<int, int>> frames;  // key, and 0 down, 1 repeat, 2 up
        for (int i = 0; i < int(keys.size()); ++i) {
            frames.push_back({i, 0});
            for (int r = 0; r < keys[i].repeats; ++r)
                frames.push_back({i, 1});
            frames.push_back({i, 2});
        }
        const int total = int(frames.size()) + after;
        auto script = [&](int f) {
            if (f > 0 && f - 1 < int(frames.size()) && frames[f - 1].second == 2 && typed)
                typed(frames[f - 1].first);
            if (f < int(frames.size())) {
                const stroke& k = keys[frames[f].first];
                probeKey(k.key, frames[f].second < 2, k.mods, frames[f].second == 1);
            }
            ended = f >= total;
            return !ended;
        };
        run(screen, script);
        return ended;
    }

    // Arrows from the board's cursor to the cell, then Enter.
    static void walk(std::vector<stroke>& keys, std::pair<int, int>& cursor, std::pair<int, int> to)
    {
        for (; cursor.first < to.first; ++cursor.first)
            keys.push_back(right);
        for (; cursor.first > to.first; --cursor.first)
            keys.push_back(left);
        for (; cursor.second < to.second; ++cursor.second)
            keys.push_back(down);
        for (; cursor.second > to.second; --cursor.second)
            keys.push_back(up);
        keys.push_back(enter);
    }

    static std::vector<std::string> opened() { return {probeCaptions().begin() + 1, probeCaptions().end()}; }
};

struct titlecase {
    const char* name;
    std::vector<stroke> keys;
    std::vector<std::string> opens;  // the captions of the screens opened
    int stones = 0;
};

TEST_F(Keys, TheTitlesChoices)
{
    const titlecase cases[] = {
        {"the first key only shows the highlight", {enter}, {}},
        {"Tab, Enter: 人人对战", {tab, enter}, {"PVP"}},
        {"down, down, Enter: 人机对战", {down, down, enter}, {"PVE"}, 1},
        {"Tab three times, Space: 机机对战", {tab, tab, tab, space}, {"EVE"}},
        {"Shift+Tab goes round backwards", {tab, backtab, backtab, enter}, {"EVE"}},
        {"right, right, left", {right, right, left, enter}, {"PVP"}},
        {"Esc chooses nothing here", {tab, esc, esc}, {}},
        {"other keys do nothing", {{SDLK_a}, enter}, {}},
        {"Ctrl+Tab belongs to the system", {tab, {SDLK_TAB, KMOD_LCTRL}, enter}, {"PVP"}},
        // The key repeats while it is held: the title acts once, and the screen it opened takes
        // no stone from it.
        {"a held Enter", {tab, {SDLK_RETURN, 0, 5}}, {"PVP"}},
        {"the keys stay in use on the screen opened", {tab, enter, enter}, {"PVP"}, 1},
        // The press that left the game screen does not act again on the next one.
        {"Esc to the title and Enter again", {tab, enter, esc, enter}, {"PVP", "五子棋", "PVP"}},
    };
    for (const titlecase& c : cases) {
        clearstate();
        msg = {};
        probeCaptions().clear();
        typing(nullptr, c.keys);
        EXPECT_EQ(opened(), c.opens) << c.name;
        EXPECT_EQ(stonesOnBoard(), c.stones) << c.name;
    }
}

TEST_F(Keys, TheTitlesExitEndsTheProgram)
{
    EXPECT_EXIT(
        {
            typing(nullptr, {tab, backtab, enter});
            std::exit(3);
        },
        testing::ExitedWithCode(0), "");
}

// Black on row 8 from D to H, white on row 9 between: black's fifth stone wins.
const std::vector<std::pair<int, int>> blackWins = {{3, 7}, {3, 8}, {4, 7}, {4, 8}, {5, 7},
                                                    {5, 8}, {6, 7}, {6, 8}, {7, 7}};

TEST_F(Keys, AGameByKeysWritesTheRecordOfTheSameGameByClicks)
{
    std::vector<std::pair<int, int>> at;
    for (auto [x, y] : blackWins)
        at.push_back({px(x), px(y)});
    clicks(pvp, at);
    const std::string clicked = readFile("txt/pvp/1.txt");
    ASSERT_EQ(splitLines(clicked).size(), 9u);

    std::filesystem::remove_all("txt");
    clearstate();
    msg = {};
    std::vector<stroke> keys = {tab};  // shows the cursor, on the centre
    std::pair cursor{7, 7};
    for (auto cell : blackWins)
        walk(keys, cursor, cell);
    typing(pvp, keys);
    EXPECT_EQ(readFile("txt/pvp/1.txt"), clicked);
    EXPECT_EQ(statusText(), "黑棋获胜");
    EXPECT_EQ(stonesOnBoard(), 9);
}

// Tab from the board goes through 棋局1, 棋局2, 棋局3, 重玩 and 退出; each acts as its click.
TEST_F(Keys, TheReplayAndRestartButtons)
{
    writeFile("txt/pvp/1.txt", "1 3 7 0\n2 3 8 0\n3 4 7 1\n");
    writeFile("txt/pvp/2.txt", "1 0 0 0\n2 1 1 2\n");
    struct buttoncase {
        int tabs;
        const char* replay;
        int stones;
    };
    const buttoncase cases[] = {{1, "复盘棋局1,黑棋胜。", 3}, {2, "复盘棋局2,白棋胜。", 2}, {3, "复盘棋局3,平局。", 0}};
    for (const buttoncase& c : cases) {
        clearstate();
        std::vector<stroke> keys = {tab};
        keys.insert(keys.end(), c.tabs, tab);
        keys.push_back(enter);
        typing(pvp, keys);
        EXPECT_EQ(win, -1) << c.replay;
        EXPECT_EQ(replayText(), c.replay);
        EXPECT_EQ(statusText(), "复盘模式") << c.replay;
        EXPECT_EQ(stonesOnBoard(), c.stones) << c.replay;
    }
    // From 棋局3, Tab goes on to 重玩.
    typing(pvp, {tab, tab, tab, tab, enter, tab, enter}, 2, [](int i) {
        if (i == 4) {
            EXPECT_EQ(win, -1);
        }
    });
    EXPECT_EQ(win, 0);
    EXPECT_EQ(stonesOnBoard(), 0);
    EXPECT_EQ(statusText(), "该黑棋了");
}

// An arrow on a button goes back to the board's cursor where it was.
TEST_F(Keys, AnArrowOnAButtonGoesBackToTheBoard)
{
    typing(pvp, {tab, right, tab, tab, left, enter});
    EXPECT_EQ(stonesOnBoard(), 1);
    EXPECT_EQ(chessBord[8][7], 2);
}

struct leavecase {
    const char* name;
    std::vector<stroke> keys;
};

// Esc, or Shift+Tab from the board to 退出 and Enter: the game is reset and the screen left.
TEST_F(Keys, EscAndTheBackButtonLeaveTheScreen)
{
    const leavecase cases[] = {{"Esc", {tab, enter, esc}}, {"Shift+Tab to 退出", {tab, enter, backtab, enter}}};
    for (const leavecase& c : cases) {
        clearstate();
        const bool stayed = typing(pvp, c.keys, 4, [&](int i) {
            if (i == 1) {
                EXPECT_EQ(stonesOnBoard(), 1) << c.name;
            }
        });
        EXPECT_FALSE(stayed) << c.name;
        EXPECT_EQ(stonesOnBoard(), 0) << c.name;
        EXPECT_EQ(step, 0) << c.name;
    }
}

TEST_F(Keys, StartAndNextMoveInMachineVersusMachine)
{
    // The first key shows 开始, Enter starts and puts the keys on 点此继续, and each Enter plays
    // once.
    typing(eve, {enter, enter, enter, enter}, 2, [](int i) {
        if (i == 1) {
            EXPECT_EQ(statusText(), "点此继续");
            EXPECT_EQ(stonesOnBoard(), 0);
            EXPECT_EQ(keyfocus().stop, 6);  // the last of 棋局1, 棋局2, 棋局3, 重玩, 退出, 开始, 点此继续
        }
        if (i == 2) {
            EXPECT_EQ(chessBord[7][7], 2);
        }
    });
    EXPECT_EQ(stonesOnBoard(), 2);
    EXPECT_EQ(splitLines(readFile("txt/eve/1.txt")).size(), 2u);
}

// Enter held on 点此继续 is a held press: a stone every frame until the key is let go, the
// keyboard's repeats adding nothing.
TEST_F(Keys, AHeldEnterPlaysOnAsAHeldPressDoes)
{
    int heldFrom = -1;
    run(eve, [&](int f) {
        if (f < 4)
            probeKey(SDLK_RETURN, f % 2 == 0);  // shows 开始, then starts
        if (f == 6) {
            probeKey(SDLK_RETURN, true);
            heldFrom = stonesOnBoard();
        }
        if (f > 6 && f < 12) {
            EXPECT_EQ(stonesOnBoard(), heldFrom + f - 6) << "frame " << f;
            probeKey(SDLK_RETURN, true, 0, true);
        }
        if (f == 12)
            probeKey(SDLK_RETURN, false);
        return f < 16;
    });
    EXPECT_EQ(heldFrom, 0);
    EXPECT_EQ(stonesOnBoard(), 6);
}

// A key's press and a click that reach the same frame both act, in their order.
TEST_F(Keys, AKeyNeverLosesAClick)
{
    for (bool keyFirst : {true, false}) {
        clearstate();
        hide();
        run(pvp, [&](int f) {
            if (f == 0)
                probeKey(SDLK_TAB, true);
            if (f == 1)
                probeKey(SDLK_TAB, false);
            if (f == 2) {
                if (keyFirst)
                    probeKey(SDLK_RETURN, true);
                probePush(press(px(3), px(3)));
                probePush(release(px(3), px(3)));
                if (!keyFirst)
                    probeKey(SDLK_RETURN, true);
            }
            if (f == 3)
                probeKey(SDLK_RETURN, false);
            return f < 8;
        });
        EXPECT_EQ(chessBord[7][7], keyFirst ? 2 : 1) << keyFirst;
        EXPECT_EQ(chessBord[3][3], keyFirst ? 1 : 2) << keyFirst;
    }
}

// The window's picture against the drawing: where they differ.
SDL_Rect differences()
{
    const std::vector<color_t> shown = probeShown();
    const int w = int(std::lround(std::sqrt(double(shown.size()))));
    int left = w, top = w, right = -1, bottom = -1;
    for (int y = 0; y < w; ++y)
        for (int x = 0; x < w; ++x)
            if (shown[size_t(y) * w + x] != probePixel(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? SDL_Rect{} : SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

bool nowhere(const SDL_Rect& r) { return SDL_RectEmpty(&r); }
bool same(const SDL_Rect& a, const SDL_Rect& b) { return SDL_RectEquals(&a, &b); }

// Played with the mouse, the window shows the drawing pixel for pixel; a key puts the highlight
// over it, on the place the keys are on, and the mouse's next move takes it away.
TEST_F(Keys, OnlyKeysShowTheHighlightAndTheMouseHidesIt)
{
    std::vector<SDL_Rect> seen;
    run(pvp, [&](int f) {
        if (f == 0 || f == 2)
            probePush(press(px(f), px(f)));
        if (f == 1 || f == 3)
            probePush(release(px(f - 1), px(f - 1)));
        if (f == 4) {
            seen.push_back(differences());
            probeKey(SDLK_TAB, true);
        }
        if (f == 5) {
            seen.push_back(differences());
            probeKey(SDLK_TAB, false);
            probeKey(SDLK_TAB, true);
        }
        if (f == 6) {
            seen.push_back(differences());
            SDL_Event e = mouseMotion(300, 300);
            SDL_PushEvent(&e);
        }
        if (f == 8)
            seen.push_back(differences());
        return f < 8;
    });
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(stonesOnBoard(), 2);
    EXPECT_TRUE(nowhere(seen[0])) << "played with the mouse";
    EXPECT_TRUE(same(seen[1], SDL_Rect{62 + 7 * 25, 62 + 7 * 25, 25, 25})) << "the cursor on the centre";
    EXPECT_TRUE(same(seen[2], SDL_Rect{1, 316, 61, 43})) << "棋局1";
    EXPECT_TRUE(nowhere(seen[3])) << "the mouse moved";

    // The title screen, and a game screen opened from it, by the mouse alone.
    probeCaptions().clear();
    bool title = false, game = false;
    probeFrames([&](int f) {
        if (f == 1) {
            title = nowhere(differences());
            probePush(press(60, 320));  // 机机对战
        }
        if (f == 3)
            probePush(press(470, 410));  // 开始
        if (f == 5) {
            game = probeCaptions().back() == "EVE" && nowhere(differences());
            probeClose();
        }
    });
    page();
    probeFrames({});
    EXPECT_TRUE(title);
    EXPECT_TRUE(game);
}

// An idle screen still sleeps with the keyboard in use, and a key wakes it.
TEST_F(Keys, AnIdleScreenSleepsAndAKeyWakesIt)
{
    probeSleep(true);
    // Tab in the first frame shows the keyboard's highlight; then Enter, once the screen sleeps.
    SDL_Event enter{};
    enter.key = {SDL_KEYDOWN, 0, 1, SDL_PRESSED, 0, 0, 0, {SDL_SCANCODE_RETURN, SDLK_RETURN, 0, 0}};
    const int inPause = sleepThenWake(pvp, 2, [](int f) { probeKey(SDLK_TAB, f == 0); }, enter,
                                      [](int since) { return since < 2; });
    probeSleep(false);
    probeKey(SDLK_RETURN, false);
    ASSERT_LT(inPause, restless) << "the screen never slept";
    EXPECT_LE(inPause, 6);
    EXPECT_EQ(chessBord[7][7], 2);
}

struct speechcase {
    const char* name;
    void (*screen)();
    std::vector<std::pair<int, int>> clicks;
    std::vector<stroke> keys;
    std::vector<std::string> said;  // the last utterances, in order
    void (*before)() = nullptr;
};
void PrintTo(const speechcase& c, std::ostream* os) { *os << c.name; }

class Speech : public Keys, public testing::WithParamInterface<speechcase> {};

// What a frame says: each part of the screen's latest text, from what the screen draws, once.
TEST_P(Speech, SaysWhatTheScreenShows)
{
    const speechcase& c = GetParam();
    writeFile("txt/pvp/1.txt", "1 3 7 0\n2 3 8 0\n3 4 7 1\n");
    if (c.before)
        c.before();
    if (!c.clicks.empty())
        clicks(c.screen, c.clicks);
    else
        typing(c.screen, c.keys);
    std::vector<std::string>& said = probeSaid();
    ASSERT_GE(said.size(), c.said.size());
    EXPECT_EQ(std::vector<std::string>(said.end() - c.said.size(), said.end()), c.said);
}

const std::string hint = "可以复盘.1上局;2上上局;3上上上局。";

INSTANTIATE_TEST_SUITE_P(
    Screens, Speech,
    testing::Values(
        speechcase{"TheTitle", nullptr, {}, {tab, down}, {"五子棋。人人对战，人机对战，机机对战，退出。", "人人对战。", "人机对战。"}},
        // The game's last words (its status and replay box, redrawn by 退出) are not said on
        // the title screen, which shows neither.
        speechcase{"BackToTheTitle", nullptr, {}, {tab, enter, esc}, {"五子棋。人人对战，人机对战，机机对战，退出。人人对战。"}},
        speechcase{"OpeningAgainstTheMachine", pve, {}, {}, {"人机对战。黑棋 h8。该人类了。" + hint}},
        speechcase{"APersonsMove", pvp, {{px(3), px(3)}}, {}, {"黑棋 d12。该白棋了。开局后不能复盘。"}},
        speechcase{"TheCursorAndTheButtons", pvp, {}, {tab, enter, right, left, backtab, backtab},
                   {"人人对战。该黑棋了。" + hint, "h8 空。", "黑棋 h8。该白棋了。开局后不能复盘。", "i8 空。", "h8 黑棋。",
                    "退出。", "重玩。"}},
        // The turn text drawn before the result in the same frame is not said.
        speechcase{"AWin", pvp, {{px(3), px(7)}, {px(3), px(8)}, {px(4), px(7)}, {px(4), px(8)}, {px(5), px(7)},
                                 {px(5), px(8)}, {px(6), px(7)}, {px(6), px(8)}, {px(7), px(7)}},
                   {}, {"白棋 g7。该黑棋了。", "黑棋 h8。黑棋获胜。"}},
        // "  平局  " is centred in its box with spaces, which are not said.
        speechcase{"ADraw", pvp, {{px(0), px(0)}}, {}, {"黑棋 a15。平局。"},
                   [] {
                       for (int x = 0; x < 15; ++x)
                           for (int y = 0; y < 15; ++y)
                               chessBord[x][y] = x + y == 0 ? 0 : fullBoardCode(x, y);
                       step = 224;
                   }},
        speechcase{"AReplayAsAList", pvp, {{30, 330}}, {}, {"复盘模式。复盘棋局1,黑棋胜。1 黑棋 d8，2 白棋 d7，3 黑棋 e8。"}},
        // A press held on 重玩 restarts in every frame, said once.
        speechcase{"AHeldRestart", pvp, {}, {tab, tab, tab, tab, tab, {SDLK_RETURN, 0, 4}}, {"重玩。", "该黑棋了。" + hint}}),
    [](const auto& info) { return info.param.name; });

}  // namespace

// What the keys make the screens say beyond what they show: why a press did nothing, what the
// player asks to hear again, where the keys are once a stone has landed under them.
const stroke f1{SDLK_F1}, f2{SDLK_F2};

struct saidcase {
    const char* name;
    void (*screen)();  // null: the title, and the screens opened from it
    std::vector<stroke> keys;
    std::vector<std::string> said;  // the last utterances, in order
    void (*before)() = nullptr;
};
void PrintTo(const saidcase& c, std::ostream* os) { *os << c.name; }

class Said : public Keys, public testing::WithParamInterface<saidcase> {};

TEST_P(Said, SaysWhatTheKeysAskedOrWhyNothingHappened)
{
    const saidcase& c = GetParam();
    writeFile("txt/pvp/1.txt", "1 3 7 0\n2 3 8 0\n3 4 7 1\n");
    if (c.before)
        c.before();
    typing(c.screen, c.keys);
    std::vector<std::string>& said = probeSaid();
    ASSERT_GE(said.size(), c.said.size());
    EXPECT_EQ(std::vector<std::string>(said.end() - c.said.size(), said.end()), c.said);
}

const stroke heldEnter{SDLK_RETURN, 0, 4};
// Tab, then n presses of each of the arrows.
std::vector<stroke> arrows(std::vector<std::pair<int, stroke>> runs)
{
    std::vector<stroke> keys{tab};
    for (auto [n, k] : runs)
        keys.insert(keys.end(), n, k);
    return keys;
}

// Tab, then the arrows from the centre to each cell and Enter there.
std::vector<stroke> playing(const std::vector<std::pair<int, int>>& cells)
{
    std::vector<stroke> keys{tab};
    std::pair cursor{7, 7};
    for (auto [x, y] : cells) {
        keys.insert(keys.end(), std::abs(x - cursor.first), x > cursor.first ? right : left);
        keys.insert(keys.end(), std::abs(y - cursor.second), y > cursor.second ? down : up);
        keys.push_back(enter);
        cursor = {x, y};
    }
    return keys;
}
std::vector<stroke> operator+(std::vector<stroke> a, const std::vector<stroke>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, Said,
    testing::Values(
        saidcase{"ATakenCell", pvp, {tab, enter, enter}, {"黑棋 h8。该白棋了。开局后不能复盘。", "h8 已有黑棋。"}},
        saidcase{"ATakenCellOfTheMachines", pve, {tab, enter}, {"h8 黑棋。", "h8 已有黑棋。"}},
        // The press held on after its stone acts on a taken cell at every frame: nothing more is said.
        saidcase{"AHeldPressAfterItsStone", pvp, {tab, heldEnter}, {"h8 空。", "黑棋 h8。该白棋了。开局后不能复盘。"}},
        saidcase{"AfterTheGameEnded", pvp, {tab, enter, enter}, {"h8 空。", "棋局已结束。", "棋局已结束。"},
                 [] { win = 1; }},
        saidcase{"AfterTheGameEndedAgainstTheMachine", pve, {tab, left, enter}, {"g8 空。", "棋局已结束。"},
                 [] {
                     chessBord[7][7] = 2;
                     step = 1;
                     player = 1;
                     win = 1;
                 }},
        saidcase{"AfterTheMachinesGameEnded", eve, {enter, enter, tab, enter}, {"开始。", "棋局已结束。", "点此继续。", "棋局已结束。"},
                 [] { win = 2; }},
        saidcase{"TheRightEdge", pvp, arrows({{8, right}}), {"n8 空。", "o8 空。", "超出棋盘。"}},
        saidcase{"TheTopLeftCorner", pvp, arrows({{7, up}, {8, left}, {1, up}}),
                 {"a15 空。", "超出棋盘。", "超出棋盘。"}},
        // From the title by keys, the cursor is on the centre as the machine opens there: its stone
        // first, then where the keys are, the cell as it now is.
        saidcase{"TheMachinesOpeningUnderTheKeys", nullptr, {down, down, enter},
                 {"人机对战。黑棋 h8。该人类了。可以复盘.1上局;2上上局;3上上上局。h8 黑棋。"}},
        saidcase{"StartPutsTheKeysOnNextMove", eve, {enter, enter}, {"开始。", "点此继续。开局后不能复盘。", "点此继续。"}},
        saidcase{"TheTurnOnAnEmptyBoard", pvp, {f1}, {"该黑棋了。"}},
        saidcase{"TheTurnAndTheLastStone", pvp, {tab, enter, right, enter, f1, f1},
                 {"白棋 i8。该黑棋了。", "该黑棋了。上一步 白棋 i8。", "该黑棋了。上一步 白棋 i8。"}},
        saidcase{"TheTurnAgainstTheMachine", pve, {f1}, {"该人类了。上一步 黑棋 h8。"}},
        saidcase{"TheResultAndTheLastStone", pvp, playing(blackWins) + std::vector{f1},
                 {"黑棋 h8。黑棋获胜。", "黑棋获胜。上一步 黑棋 h8。"}},
        saidcase{"AnEmptyBoard", pvp, {f2}, {"棋盘是空的。"}},
        saidcase{"TheStonesInTheOrderOfPlay", pvp, {tab, enter, right, enter, up, enter, f2},
                 {"1 黑棋 h8，2 白棋 i8，3 黑棋 i9。"}},
        saidcase{"TheStonesOfAReplay", pvp, {tab, tab, enter, f2},
                 {"复盘模式。复盘棋局1,黑棋胜。1 黑棋 d8，2 白棋 d7，3 黑棋 e8。", "1 黑棋 d8，2 白棋 d7，3 黑棋 e8。"}},
        saidcase{"AModifiedF1IsNotAsked", pvp, {tab, enter, {SDLK_F1, KMOD_LSHIFT}}, {"黑棋 h8。该白棋了。开局后不能复盘。"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(Keys, TheTitlesExitSaysTheGameHasEnded)
{
    EXPECT_EXIT(
        {
            std::atexit([] { std::fprintf(stderr, "said: %s\n", probeSaid().back().c_str()); });
            typing(nullptr, {tab, backtab, enter});
            std::exit(3);
        },
        testing::ExitedWithCode(0), "said: 游戏已结束。");
}

// Enter held on 点此继续 plays a stone a frame to the game's end: the moves after the first pass,
// each made stale by the next; the result that ends them does not.
TEST_F(Keys, AHeldPressesMovesPassAndItsResultDoesNot)
{
    probePassed().clear();
    int from = -1, to = -1;
    run(eve, [&](int f) {
        if (f < 4)
            probeKey(SDLK_RETURN, f % 2 == 0);  // shows 开始, then starts
        if (f == 4) {
            from = int(probeSaid().size());
            probeKey(SDLK_RETURN, true);
        }
        if (f > 4 && win == 0)
            probeKey(SDLK_RETURN, true, 0, true);
        if (f > 4 && win != 0 && to < 0) {
            to = int(probeSaid().size());
            probeKey(SDLK_RETURN, false);
        }
        return f < 400 && (to < 0 || f < to + 20);
    });
    ASSERT_GT(win, 0) << "the machines' game did not end in 400 frames";
    const std::vector<std::string> said(probeSaid().begin() + from, probeSaid().begin() + to);
    ASSERT_GE(said.size(), 10u);
    EXPECT_EQ(std::vector(said.begin() + 1, said.end() - 1), probePassed()) << "the moves after the first";
    EXPECT_TRUE(said.back().ends_with(win == 3 ? "平局。" : "获胜。")) << said.back();
    EXPECT_EQ(said.size(), size_t(step)) << "a stone said a frame";
}
