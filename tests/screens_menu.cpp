// 菜单 on the game screens through the real layer: how it opens and closes, that none of its
// presses acts on the game, what each switch draws, the level and the hint; and the title, where
// the right button still does nothing.
#include <SDL2/SDL.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <optional>

#include "core/settings.h"
#include "screens/comforts.h"
#include "screens/keyboard.h"
#include "screens/modes.h"
#include "screens/thinking.h"
#include "screens_fixture.h"

namespace {

using namespace std::chrono_literals;

mouse_msg rightPress(int x, int y) { return {x, y, mouse_msg_down, mouse_flag_right, 0}; }
mouse_msg rightRelease(int x, int y) { return {x, y, mouse_msg_up, mouse_flag_right, 0}; }

// The menu's frame, drawn in the boxes' brown, at its top-left corner.
constexpr color_t plate = 0x5C3B1E, markRed = 0xE8261E, hintBlue = 0x1466E0;
// A press at (100, 100) puts the menu's corner there; its rows, the heading first, are 24 pixels
// apart from y 106.
constexpr int menuX = 100, menuY = 100;
int rowY(int row) { return menuY + 6 + 24 * row + 12; }
enum menurow { headingRow, takeBackRow, lastMoveRow, coordinatesRow, numbersRow, hintRow, levelRow };

bool menuShowsAt(int x, int y) { return probePixel(x, y) == plate; }
bool menuShows() { return menuShowsAt(menuX, menuY); }
// The menu's heading has been drawn, wherever the menu is.
bool menuDrawn()
{
    for (const drawntext& t : probeTexts())
        if (t.text == "菜单")
            return true;
    return false;
}

// A frame's action in a script: false to be tried again in the next frame.
using action = std::function<bool()>;

class Menu : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        settings = {};
        machineLevel[1] = machineLevel[2] = 0;
        probeSaid().clear();
        forgetComforts();
    }
    void TearDown() override
    {
        holdAnswers(false);
        thinkingBudget(std::nullopt);
        machineLevel[1] = machineLevel[2] = 0;
        settings = {};
        ScreenTest::TearDown();
    }

    // Runs the screen through the steps, each in a frame of its own or waiting over more, with
    // a bound on the frames in all; then `after` frames more. False when the bound was reached.
    static bool steps(void (*screen)(), std::vector<action> list, int after = 3, int bound = 5000)
    {
        size_t at = 0;
        int tail = 0, frames = 0;
        run(screen, [&](int) {
            if (++frames > bound)
                return false;
            if (at < list.size()) {
                if (list[at]())
                    ++at;
                return true;
            }
            return ++tail < after;
        });
        return at == list.size();
    }
    static action push(mouse_msg m)
    {
        return [m] {
            probePush(m);
            return true;
        };
    }
    static action key(int k, int mods = 0)
    {
        return [k, mods] {
            probeKey(k, true, mods);
            return true;
        };
    }
    static action let(int k, int mods = 0)
    {
        return [k, mods] {
            probeKey(k, false, mods);
            return true;
        };
    }
    static action until(std::function<bool()> c) { return c; }
    // The same for what another thread brings (the engine's search): waited for by the clock, as
    // a busy machine runs a great many frames before the thread has its turn; after 20 s the
    // script goes on, and the checks after it fail.
    static action awaited(std::function<bool()> c)
    {
        auto deadline = std::make_shared<std::optional<std::chrono::steady_clock::time_point>>();
        return [c, deadline] {
            if (!*deadline)
                *deadline = std::chrono::steady_clock::now() + 20s;
            return c() || std::chrono::steady_clock::now() > **deadline;
        };
    }
    static action look(std::function<void()> f)
    {
        return [f] {
            f();
            return true;
        };
    }
    static std::vector<action> clickAt(int x, int y) { return {push(press(x, y)), push(release(x, y))}; }
    static std::vector<action> openAt(int x, int y)
    {
        return {push(rightPress(x, y)), until(menuShows), push(rightRelease(x, y))};
    }
    static std::vector<action> join(std::initializer_list<std::vector<action>> parts)
    {
        std::vector<action> all;
        for (const auto& p : parts)
            all.insert(all.end(), p.begin(), p.end());
        return all;
    }

    static bool drawn(const std::string& text, int x, int y)
    {
        for (const drawntext& t : probeTexts())
            if (t.text == text && t.x == x && t.y == y)
                return true;
        return false;
    }
    static bool heard(const std::string& words)
    {
        for (const std::string& s : probeSaid())
            if (s.find(words) != std::string::npos)
                return true;
        return false;
    }
    static std::vector<color_t> board()
    {
        std::vector<color_t> all;
        for (int y = 0; y < 499; ++y)
            for (int x = 0; x < 499; ++x)
                all.push_back(probePixel(x, y));
        return all;
    }
};

struct screencase {
    const char* name;
    void (*screen)();
};
std::string named(const testing::TestParamInfo<screencase>& i) { return i.param.name; }

class MenuOn : public Menu, public testing::WithParamInterface<screencase> {};

// Opened by each of its ways and closed by Esc, the screen is as it was, and nothing acted.
TEST_P(MenuOn, OpensOnARightPressShiftF10AndTheMenuKeyAndEscClosesIt)
{
    struct way {
        const char* name;
        std::vector<action> open;
    };
    const way ways[] = {
        {"a right press", {push(rightPress(menuX, menuY)), push(rightRelease(menuX, menuY))}},
        {"Shift+F10", {key(SDLK_F10, KMOD_LSHIFT), let(SDLK_F10, KMOD_LSHIFT)}},
        {"the Menu key", {key(SDLK_APPLICATION), let(SDLK_APPLICATION)}},
    };
    for (const way& w : ways) {
        clearstate();
        msg = {};
        std::vector<color_t> before, after;
        bool opened = false;
        std::vector<action> script = {until([] { return stonesOnBoard() == (GetParam().screen == pve ? 1 : 0); }),
                                    look([&] {
                                        before = board();
                                        probeTexts().clear();
                                    })};
        script.insert(script.end(), w.open.begin(), w.open.end());
        script.push_back(until(menuDrawn));
        script.push_back(look([&] { opened = true; }));
        script.push_back(key(SDLK_ESCAPE));
        script.push_back(let(SDLK_ESCAPE));
        script.push_back(look([&] { after = board(); }));
        EXPECT_TRUE(steps(GetParam().screen, script)) << w.name;
        EXPECT_TRUE(opened) << w.name;
        EXPECT_TRUE(after == before) << w.name << ": the screen after the menu differs from the screen before";
        EXPECT_EQ(stonesOnBoard(), GetParam().screen == pve ? 1 : 0) << w.name;
        EXPECT_TRUE(heard("菜单")) << w.name;
    }
}

// A press outside the menu closes it and does nothing else, held or let go: no stone on the cell
// pressed, no restart of the game on the board.
TEST_P(MenuOn, APressOutsideClosesItAndActsOnNothing)
{
    const int stones = GetParam().screen == pve ? 1 : 0;
    int placedThere = -1;
    EXPECT_TRUE(steps(GetParam().screen,
                      join({{until([&] { return stonesOnBoard() == stones; })},
                            openAt(menuX, menuY),
                            {push(press(px(13), px(13))), until([] { return !menuShows(); })},
                            {look([] {}), look([] {}), look([&] { placedThere = chessBord[13][13]; })},
                            {push(release(px(13), px(13)))},
                            openAt(menuX, menuY),
                            {push(press(460, 440)), until([] { return !menuShows(); })},  // on 重玩
                            {look([] {}), look([] {}), push(release(460, 440))}})));
    EXPECT_EQ(placedThere, 0);
    EXPECT_EQ(stonesOnBoard(), stones);
    EXPECT_EQ(chessBord[13][13], 0);
}

INSTANTIATE_TEST_SUITE_P(GameScreens, MenuOn, testing::Values(screencase{"pvp", pvp}, screencase{"pve", pve},
                                                               screencase{"eve", eve}),
                         named);

// On the title the right button still does nothing: no menu, no screen opened, even on a zone.
TEST_F(Menu, TheTitleHasNone)
{
    probeCaptions().clear();
    EXPECT_TRUE(steps(nullptr, {push(rightPress(60, 220)), look([] {}), look([] {}), push(rightRelease(60, 220)),
                                key(SDLK_F10, KMOD_LSHIFT), let(SDLK_F10, KMOD_LSHIFT), key(SDLK_APPLICATION),
                                let(SDLK_APPLICATION)},
                      5));
    EXPECT_FALSE(menuDrawn());
    EXPECT_EQ(probeCaptions(), std::vector<std::string>{"五子棋"});
}

// A choice closes the menu and acts; the press that chose, held, places nothing on the board
// under it.
TEST_F(Menu, AChoiceActsOnceAndItsPressPlacesNothing)
{
    const int x = 150, y = rowY(coordinatesRow), cx = (x - 62) / 25, cy = (y - 62) / 25;
    EXPECT_TRUE(steps(pvp, join({openAt(menuX, menuY),
                                 {push(press(x, y)), until([] { return !menuShows(); }), look([] {}), look([] {}),
                                  push(release(x, y))}})));
    EXPECT_TRUE(settings.coordinates);
    EXPECT_EQ(chessBord[cx][cy], 0);
    EXPECT_EQ(stonesOnBoard(), 0);
    EXPECT_TRUE(drawn("a", 71, 48));
    EXPECT_TRUE(drawn("o", 62 + 25 * 14 + 9, 48));
    EXPECT_TRUE(drawn("15", 438, 68));
    EXPECT_TRUE(drawn("1", 438, 62 + 25 * 14 + 6));
    EXPECT_TRUE(heard("坐标 开"));
}

// The keys walk the menu as they walk a screen: each row said with its state, Enter chooses, and
// the screen's own places come back after.
TEST_F(Menu, KeysMoveThroughItAndEachRowIsSaid)
{
    EXPECT_TRUE(steps(pvp, {key(SDLK_F10, KMOD_LSHIFT), let(SDLK_F10, KMOD_LSHIFT), until(menuDrawn),
                            key(SDLK_DOWN), let(SDLK_DOWN), until([] { return heard("悔棋 不可用 Ctrl+Z"); }),
                            key(SDLK_DOWN), let(SDLK_DOWN), until([] { return heard("最后一手 关 Ctrl+L"); }),
                            key(SDLK_RETURN), let(SDLK_RETURN), until([] { return settings.lastMove; }),
                            // the board's places again: Enter places a stone on the centre
                            key(SDLK_RETURN), let(SDLK_RETURN), until([] { return stonesOnBoard() == 1; })}));
    EXPECT_TRUE(settings.lastMove);
    EXPECT_EQ(chessBord[7][7], 2);
    EXPECT_EQ(probePixel(px(7), px(7)), markRed);
}

// 悔棋 shows greyed while nothing can be taken back, and its press keeps the menu open.
TEST_F(Menu, AGreyedItemIsGreyAndDoesNothing)
{
    color_t ink = 0;
    EXPECT_TRUE(steps(pvp, join({openAt(menuX, menuY),
                                 {look([&] {
                                      for (const drawntext& t : probeTexts())
                                          if (t.text == "悔棋")
                                              ink = t.color;
                                  }),
                                  push(press(150, rowY(takeBackRow))), look([] {}), look([] {})},
                                 {until(menuShows), key(SDLK_ESCAPE), let(SDLK_ESCAPE)}})));
    EXPECT_EQ(ink, 0x8C7A60u);
    EXPECT_EQ(stonesOnBoard(), 0);
}

struct togglecase {
    const char* name;
    int key;
    bool settingsT::*setting;
};

class Toggle : public Menu, public testing::WithParamInterface<togglecase> {};

// Two stones, the switch on by its key: the setting and the drawing change; off again, the screen
// is exactly that of the same game with the switch never touched.
TEST_P(Toggle, ChangesTheSettingAndTheDrawingAndOffDrawsTheDefault)
{
    const auto game = join({clickAt(px(7), px(7)), clickAt(px(8), px(6))});
    std::vector<color_t> untouched, on, off;
    EXPECT_TRUE(steps(pvp, join({game, {look([&] { untouched = board(); })}})));

    clearstate();
    msg = {};
    probeTexts().clear();
    const togglecase& c = GetParam();
    bool wasOn = false;
    EXPECT_TRUE(steps(pvp, join({game,
                                 {key(c.key, KMOD_LCTRL), let(c.key, KMOD_LCTRL), look([] {}),
                                  look([&] {
                                      on = board();
                                      wasOn = settings.*c.setting;
                                  }),
                                  key(c.key, KMOD_LCTRL), let(c.key, KMOD_LCTRL), look([] {}),
                                  look([&] { off = board(); })}})));
    EXPECT_TRUE(wasOn);
    EXPECT_FALSE(settings.*c.setting);
    EXPECT_FALSE(on == untouched) << "the switch drew nothing";
    EXPECT_TRUE(off == untouched) << "off, the screen is not the default's";
}

INSTANTIATE_TEST_SUITE_P(Switches, Toggle,
                         testing::Values(togglecase{"lastMove", SDLK_l, &settingsT::lastMove},
                                         togglecase{"coordinates", SDLK_g, &settingsT::coordinates},
                                         togglecase{"moveNumbers", SDLK_m, &settingsT::moveNumbers}),
                         [](const testing::TestParamInfo<togglecase>& i) { return std::string(i.param.name); });

// 手数 and 最后一手 together: each stone its number in the replay's font and colours, the last
// one's in red; a new game takes them all away.
TEST_F(Menu, NumbersFollowThePlayAndGoWithANewGame)
{
    settings.moveNumbers = settings.lastMove = true;
    std::vector<action> script = join({clickAt(px(7), px(7)), clickAt(px(8), px(6)), clickAt(px(9), px(5))});
    color_t one = 0, three = 0;
    script.push_back(look([&] {
        for (const drawntext& t : probeTexts()) {
            if (t.text == "1" && t.x == 62 + 25 * 7 + 3 && t.y == 62 + 25 * 7 + 3)
                one = t.color;
            if (t.text == "3" && t.x == 62 + 25 * 9 + 3 && t.y == 62 + 25 * 5 + 3)
                three = t.color;
        }
    }));
    std::vector<color_t> fresh, restarted;
    EXPECT_TRUE(steps(pvp, join({{look([&] { fresh = board(); })}, script, clickAt(460, 440),
                                 {look([] {}), look([&] { restarted = board(); })}})));
    EXPECT_EQ(one, WHITE);
    EXPECT_EQ(three, markRed);
    EXPECT_TRUE(drawn("2", 62 + 25 * 8 + 3, 62 + 25 * 6 + 3));
    EXPECT_TRUE(restarted == fresh);
}

// A take-back empties the last stones' cells: the mark and the numbers follow the board, and the
// stone placed after it is numbered as the move it is.
TEST_F(Menu, TheMarksFollowATakeBack)
{
    settings.moveNumbers = settings.lastMove = true;
    auto numberOn = [](int x, int y) {
        std::string text;
        color_t c = 0;
        for (const drawntext& t : probeTexts())
            if (t.x == 62 + 25 * x + 3 && t.y == 62 + 25 * y + 3)
                text = t.text, c = t.color;
        return std::make_pair(text, c);
    };
    std::pair<std::string, color_t> second, third;
    EXPECT_TRUE(steps(pvp, join({clickAt(px(7), px(7)), clickAt(px(8), px(6)), clickAt(px(9), px(5)),
                                 {look([] {
                                      // as the take-back leaves the game: black's stone gone, black to move
                                      chessBord[9][5] = 0;
                                      player = 2;
                                      --step;
                                  }),
                                  look([] {}), look([&] { second = numberOn(8, 6); })},
                                 clickAt(px(3), px(3)), {look([] {}), look([&] { third = numberOn(3, 3); })}})));
    EXPECT_EQ(second, std::make_pair(std::string("2"), markRed));
    EXPECT_EQ(third, std::make_pair(std::string("3"), markRed));
    EXPECT_EQ(numberOn(8, 6).second, BLACK) << "the second stone's number is black again once a third is on";
}

// A replay shows its own numbers, once: the menu closed over them writes them again.
TEST_F(Menu, AReplaysNumbersStayAfterTheMenu)
{
    writeFile("txt/pvp/1.txt", "1 7 7 0\n2 8 7 0\n3 7 8 0\n");
    settings.moveNumbers = true;
    std::vector<color_t> shown, after;
    EXPECT_TRUE(steps(pvp, join({clickAt(30, 330), {look([] {}), look([&] { shown = board(); })},
                                 openAt(menuX, menuY),
                                 {key(SDLK_ESCAPE), let(SDLK_ESCAPE), look([] {}), look([&] { after = board(); })}})));
    EXPECT_EQ(win, -1);
    EXPECT_TRUE(after == shown);
}

// 提示 in 人人对战: the engine's move at 大师 for the side to move, its cell said and marked until
// the next stone.
TEST_F(Menu, AHintIsMarkedAndSaidUntilTheNextStone)
{
    thinkingBudget(budget{0, 3000, 1, 64, 0, 1});
    int cell = -1;
    color_t mark = 0, later = 0;
    auto hintAt = [](int c) { return probePixel(62 + 25 * (c % 15) + 4, 62 + 25 * (c / 15) + 4); };
    EXPECT_TRUE(steps(pvp, join({clickAt(px(7), px(7)),
                                 {key(SDLK_h, KMOD_LCTRL), let(SDLK_h, KMOD_LCTRL), awaited([] { return hintCell() >= 0; }),
                                  look([] {}), look([&] {
                                      cell = hintCell();
                                      mark = hintAt(cell);
                                  })},
                                 clickAt(px(0), px(0)),
                                 {look([] {}), look([&] { later = hintAt(cell); })}}),
                      3, 1 << 30));
    ASSERT_GE(cell, 0);
    EXPECT_EQ(chessBord[cell % 15][cell / 15], 0);
    EXPECT_EQ(mark, hintBlue);
    EXPECT_NE(later, hintBlue);
    EXPECT_EQ(hintCell(), -1);
    EXPECT_TRUE(heard("提示：" + cellName(cell % 15, cell / 15)));
}

// No hint for the machine's turn or the machine's own game.
TEST_F(Menu, NoHintWhereNoPersonIsToMove)
{
    EXPECT_TRUE(canHint("pvp"));
    player = 2;
    EXPECT_FALSE(canHint("pve"));
    player = 1;
    EXPECT_TRUE(canHint("pve"));
    EXPECT_FALSE(canHint("eve"));
    win = 1;
    EXPECT_FALSE(canHint("pvp"));
}

// 难度 against the machine, by its key: the next level each time, kept in the settings and said;
// the two people's game has no machine to set.
TEST_F(Menu, TheLevelGoesRoundTheFiveAndIsKept)
{
    const char* const names[] = {"初级", "中级", "高级", "大师", "入门"};
    for (int n = 1; n <= 5; ++n) {
        probeSaid().clear();
        EXPECT_TRUE(steps(pve, {until([] { return stonesOnBoard() == 1; }), key(SDLK_d, KMOD_LCTRL),
                                let(SDLK_d, KMOD_LCTRL)}));
        EXPECT_EQ(machineLevel[2], n % 5);
        EXPECT_EQ(settings.level, n % 5);
        EXPECT_TRUE(heard(std::string("难度 ") + names[n - 1])) << names[n - 1];
        clearstate();
    }
    EXPECT_TRUE(steps(pvp, {key(SDLK_d, KMOD_LCTRL), let(SDLK_d, KMOD_LCTRL)}));
    EXPECT_EQ(machineLevel[2], 0);
    EXPECT_EQ(settings.level, 0);
}

// 机机对战: a level changed while white thinks plays from white's next move, not this one.
TEST_F(Menu, ALevelChangedWhileTheMachineThinksPlaysFromItsNextMove)
{
    settings.blackLevel = settings.whiteLevel = 1;
    thinkingBudget(budget{0, 500, 1, 64, 0, 1});
    holdAnswers(true);
    int during = -1;
    EXPECT_TRUE(steps(eve, join({clickAt(470, 410), clickAt(240, 470), clickAt(240, 470),
                                 {until(thinking), key(SDLK_d, KMOD_LCTRL | KMOD_LSHIFT),
                                  let(SDLK_d, KMOD_LCTRL | KMOD_LSHIFT), look([] {}), look([&] {
                                      during = machineLevel[1];
                                      holdAnswers(false);
                                  }),
                                  awaited([] { return stonesOnBoard() == 2 && !thinking(); }), look([] {})}}),
                      3, 1 << 30));
    EXPECT_EQ(during, 1);
    EXPECT_EQ(machineLevel[1], 2);
    EXPECT_EQ(settings.whiteLevel, 2);
    EXPECT_EQ(machineLevel[2], 1);
}

// With every switch on, and the menu just closed over the board, an idle board still goes to
// sleep until the window hears something: the marks are not drawn again at every frame.
TEST_F(Menu, ABoardWithEveryComfortOnStillSleeps)
{
    settings.lastMove = settings.coordinates = settings.moveNumbers = true;
    const int sleeps = probeSleeps();
    const std::vector<mouse_msg> first = {press(px(4), px(4)), release(px(4), px(4)), press(px(5), px(4)),
                                          release(px(5), px(4)), rightPress(menuX, menuY), rightRelease(menuX, menuY)};
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    const int frames = sleepThenWake(
        pvp, int(first.size()) + 3,
        [&](int f) {
            if (f < int(first.size()))
                probePush(first[f]);
            else if (f == int(first.size()))
                probeKey(SDLK_ESCAPE, true);
            else if (f == int(first.size()) + 1)
                probeKey(SDLK_ESCAPE, false);
            else
                probeSleep(true);  // the board's frames from here on; the menu's own may sleep too
        },
        wake, [](int) { return false; });  // nothing to act on: an idle screen would sleep again
    probeSleep(false);
    EXPECT_LE(frames, 6);
    EXPECT_GT(probeSleeps(), sleeps);
    EXPECT_EQ(stonesOnBoard(), 2);
    color_t last = 0;
    for (const drawntext& t : probeTexts())
        if (t.text == "2" && t.x == 62 + 25 * 5 + 3 && t.y == 62 + 25 * 4 + 3)
            last = t.color;
    EXPECT_EQ(last, markRed) << "the last stone's number, in red";
}

// A finger held still for half a second is the right button's press: the menu opens and no stone
// is placed; a quick tap places its stone.
TEST_F(Menu, ALongPressOpensTheMenuAndPlacesNoStone)
{
    auto finger = [](Uint32 type, int x, int y) {
        return [type, x, y] {
            SDL_Event e{};
            e.button = {type, 0, SDL_GetWindowID(probeWindow()), SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT,
                        Uint8(type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED), 1, 0, x, y};
            SDL_PushEvent(&e);
            return true;
        };
    };
    const auto bound = std::chrono::steady_clock::now() + 20s;
    bool opened = false;
    EXPECT_TRUE(steps(pvp,
                      {finger(SDL_MOUSEBUTTONDOWN, px(3), px(3)),
                       until([&] { return menuShowsAt(px(3), px(3)) || std::chrono::steady_clock::now() > bound; }),
                       look([&] { opened = menuShowsAt(px(3), px(3)); }), finger(SDL_MOUSEBUTTONUP, px(3), px(3)), look([] {}),
                       look([] {}), key(SDLK_ESCAPE), let(SDLK_ESCAPE), until([] { return !menuShowsAt(px(3), px(3)); }),
                       finger(SDL_MOUSEBUTTONDOWN, px(5), px(5)), finger(SDL_MOUSEBUTTONUP, px(5), px(5)),
                       until([] { return stonesOnBoard() == 1; })},
                      3, 1 << 30));
    EXPECT_TRUE(opened);
    EXPECT_EQ(chessBord[3][3], 0);
    EXPECT_EQ(chessBord[5][5], 2);
}

}  // namespace
