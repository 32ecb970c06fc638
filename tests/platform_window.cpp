// The window headless: what reaches the screens' mouse queue, closing, re-initialising, and
// showing the drawing only when it changed.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/probe.h"

namespace {

class Window : public testing::Test {
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        initgraph(499, 499, INIT_DEFAULT);
        SDL_SetWindowSize(probeWindow(), 499, 499);  // a test before may have enlarged it
        while (mousemsg())
            getmouse();
    }
    void TearDown() override
    {
        probeFrames({});
        SDL_SetModState(KMOD_NONE);
    }

    // Runs one frame with these SDL events waiting, and returns what reached the queue.
    static std::vector<mouse_msg> frame(std::vector<SDL_Event> events)
    {
        probeFrames([](int) {});
        for (SDL_Event& e : events)
            SDL_PushEvent(&e);
        delay_fps(60);
        std::vector<mouse_msg> got;
        while (mousemsg())
            got.push_back(getmouse());
        return got;
    }
};

SDL_Event button(Uint32 type, Uint8 which, int x, int y)
{
    SDL_Event e{};
    e.button = {type, 0, 1, 0, which, Uint8(type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED), 1, 0, x, y};
    return e;
}

SDL_Event motion(Uint32 held, int x, int y)
{
    SDL_Event e{};
    e.motion = {SDL_MOUSEMOTION, 0, 1, 0, held, x, y, 1, 1};
    return e;
}

SDL_Event wheel(int turn)
{
    SDL_Event e{};
    e.wheel = {SDL_MOUSEWHEEL, 0, 1, 0, 0, turn, SDL_MOUSEWHEEL_NORMAL, 0, float(turn), 0, 0};
    return e;
}

struct eventcase {
    const char* name;
    SDL_Event event;
    SDL_Keymod mods;
    std::vector<mouse_msg> expected;
};

TEST_F(Window, MouseEventsBecomeMessages)
{
    const eventcase cases[] = {
        {"left press", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 40, 50), KMOD_NONE, {{40, 50, 16, 1, 0}}},
        {"right release", button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 40, 50), KMOD_NONE, {{40, 50, 32, 2, 0}}},
        {"middle press", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 0, 498), KMOD_NONE, {{0, 498, 16, 4, 0}}},
        {"side button", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 40, 50), KMOD_NONE, {}},
        {"move, left and right held", motion(SDL_BUTTON_LMASK | SDL_BUTTON_RMASK, 498, 0), KMOD_NONE, {{498, 0, 64, 3, 0}}},
        {"move, nothing held", motion(0, 7, 8), KMOD_NONE, {{7, 8, 64, 0, 0}}},
        {"shift press", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 2), KMOD_LSHIFT, {{1, 2, 16, 1 + 256, 0}}},
        {"ctrl release", button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 2), KMOD_RCTRL, {{1, 2, 32, 1 + 512, 0}}},
        {"past the right edge", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 499, 10), KMOD_NONE, {}},
        {"past the bottom", motion(0, 10, 499), KMOD_NONE, {}},
    };
    for (const eventcase& c : cases) {
        SDL_SetModState(c.mods);
        std::vector<mouse_msg> got = frame({c.event});
        ASSERT_EQ(got.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i) {
            const mouse_msg &g = got[i], &e = c.expected[i];
            EXPECT_EQ(std::tie(g.x, g.y, g.msg, g.flags, g.wheel), std::tie(e.x, e.y, e.msg, e.flags, e.wheel)) << c.name;
        }
    }
}

TEST_F(Window, TheWheelTurnsWhereTheMouseWas)
{
    std::vector<mouse_msg> got = frame({motion(0, 100, 120), wheel(1), wheel(-2)});
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(std::tie(got[1].x, got[1].y, got[1].msg, got[1].wheel), std::tuple(100, 120, 128, 120));
    EXPECT_EQ(got[2].wheel, -240);
}

// A press ends what its frame hands out, so a quick click is not lost under its release: the
// messages after it keep their order for the next frame.
TEST_F(Window, MessagesKeepTheirOrderAndAPressEndsItsFrame)
{
    std::vector<mouse_msg> got = frame({motion(0, 4, 4), button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5),
                                        button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 5, 5),
                                        button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5),
                                        button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 5, 5)});
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].msg, mouse_msg_move);
    EXPECT_TRUE(got[1].is_left() && got[1].is_down());
    got = frame({});
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(got[0].is_left() && !got[0].is_down());
    EXPECT_TRUE(!got[1].is_left() && got[1].is_down());
    got = frame({});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].msg, mouse_msg_up);
}

TEST_F(Window, ReinitialisingResizesAndClearsTheDrawing)
{
    setfillcolor(YELLOW);
    bar(0, 0, 499, 499);
    probeClose();
    initgraph(375, 375, INIT_DEFAULT);
    EXPECT_TRUE(is_run());
    for (int at : {0, 200, 374})
        EXPECT_EQ(probePixel(at, at), BLACK) << at;
    // Positions are pixels of the new, smaller drawing.
    EXPECT_EQ(frame({button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 374, 374)}).size(), 1u);
    EXPECT_EQ(frame({button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 375, 100)}).size(), 0u);
}

TEST_F(Window, AnEnlargedWindowShowsDrawingPixelsAndStaysEnlarged)
{
    SDL_Window* window = probeWindow();
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 998, 998);
    EXPECT_EQ(frame({button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 941, 961)}).front().y, 480);
    initgraph(375, 375, INIT_DEFAULT);
    int w, h;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(std::tie(w, h), std::tuple(750, 750));
    std::vector<mouse_msg> got = frame({button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 121, 441)});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(std::tie(got[0].x, got[0].y), std::tuple(60, 220));
    EXPECT_EQ(frame({button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 751, 100)}).size(), 0u);
}

// A new screen's first frame hears where the pointer is, not only the press that left the
// screen before; a pointer that the smaller window no longer covers says nothing.
TEST_F(Window, ReinitialisingTellsWhereThePointerIs)
{
    SDL_Window* window = probeWindow();
    ASSERT_NE(window, nullptr);
    SDL_Event enter{};
    enter.window = {SDL_WINDOWEVENT, 0, SDL_GetWindowID(window), SDL_WINDOWEVENT_ENTER, 0, 0, 0, 0, 0};
    SDL_WarpMouseInWindow(window, 60, 220);
    frame({enter});
    initgraph(499, 499, INIT_DEFAULT);
    ASSERT_TRUE(mousemsg());
    mouse_msg m = getmouse();
    EXPECT_EQ(std::tie(m.x, m.y, m.msg), std::tuple(60, 220, int(mouse_msg_move)));
    SDL_WarpMouseInWindow(window, 470, 480);
    frame({});
    initgraph(375, 375, INIT_DEFAULT);
    EXPECT_FALSE(mousemsg());
    SDL_Event leave = enter;
    leave.window.event = SDL_WINDOWEVENT_LEAVE;
    frame({leave});
}

TEST_F(Window, ClosingEndsTheProgramWithStatus0)
{
    EXPECT_EXIT(
        {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            frame({quit});
            std::exit(3);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(Window, ClosingWithNoForceExitOnlyStopsTheLoop)
{
    initgraph(499, 499, INIT_DEFAULT | INIT_NOFORCEEXIT);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    frame({quit});
    EXPECT_FALSE(is_run());
    initgraph(499, 499, INIT_DEFAULT);
    EXPECT_TRUE(is_run());
}

TEST_F(Window, TheProbeClosesWithoutEndingTheProgram)
{
    probeClose();
    EXPECT_FALSE(is_run());
}

TEST_F(Window, HookCountsFramesFromZeroAndMayRemoveItself)
{
    std::vector<int> seen;
    probeFrames([&](int f) {
        seen.push_back(f);
        if (f == 2)
            probeFrames({});
    });
    // A message waits at every frame, so that the frames without the hook keep their pace
    // instead of sleeping until the window hears something.
    for (int i = 0; i < 5; ++i) {
        probePush(mouse_msg{});
        delay_fps(180);
    }
    while (mousemsg())
        getmouse();
    EXPECT_EQ(seen, (std::vector{0, 1, 2}));
}

// A player screen redraws the whole board 180 times a second; the window must be shown again
// only when a pixel actually changed.
TEST_F(Window, TheDrawingIsShownOnlyWhenItChanged)
{
    image* wood = newimage(25, 25);
    image* stone = newimage(25, 25);
    settarget(wood);
    setfillcolor(0xDCB35C);
    bar(0, 0, 25, 25);
    settarget(stone);
    setfillcolor(0x202020);
    bar(0, 0, 25, 25);
    settarget(nullptr);
    probeFrames([](int) {});

    auto board = [&](int x0, int y0, image* at00) {
        for (int x = 0; x < 15; ++x)
            for (int y = 0; y < 15; ++y)
                putimage(x0 + 25 * x, y0 + 25 * y, x == 0 && y == 0 ? at00 : wood, SRCCOPY);
    };
    auto presentsOver = [&](int frames, auto draw) {
        int before = probePresents();
        for (int i = 0; i < frames; ++i) {
            draw();
            delay_fps(180);
        }
        return probePresents() - before;
    };
    EXPECT_EQ(presentsOver(1, [] {}), 1) << "the cleared window";
    EXPECT_EQ(presentsOver(1, [&] { board(62, 62, wood); }), 1);
    EXPECT_EQ(presentsOver(180, [&] { board(62, 62, wood); }), 0) << "an idle board";
    EXPECT_EQ(presentsOver(10, [] {
                  setfillcolor(BLUE);
                  bar(0, 250, 62, 450);
              }),
              1)
        << "the same bar again";
    EXPECT_EQ(presentsOver(1, [&] { board(62, 62, stone); }), 1) << "a stone placed";
    EXPECT_EQ(presentsOver(1, [&] { putpixel(3, 3, WHITE); }), 1);
    EXPECT_EQ(presentsOver(1, [&] { putpixel(3, 3, WHITE); }), 0);
    delimage(wood);
    delimage(stone);
}

// SDL leaves the window's back buffer undefined after every picture: each one shows the whole
// drawing, not only the part drawn on since the last.
TEST_F(Window, EveryPictureIsTheWholeDrawing)
{
    probeFrames([](int) {});
    setfillcolor(BLUE);
    bar(0, 0, 499, 499);
    // The window's own events (its new size, its showing) come in the first frame and have it
    // shown again in the next.
    delay_fps(60);
    delay_fps(60);
    SDL_Surface* back = SDL_GetWindowSurface(probeWindow());
    ASSERT_NE(back, nullptr);
    SDL_FillRect(back, nullptr, SDL_MapRGB(back->format, 0xFF, 0, 0xFF));  // what a present may leave
    putpixel(10, 10, WHITE);
    delay_fps(60);
    const std::vector<color_t> shown = probeShown();
    int differ = 0;
    for (int y = 0; y < 499; ++y)
        for (int x = 0; x < 499; ++x)
            differ += shown[size_t(y) * 499 + x] != probePixel(x, y);
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(shown[10 * 499 + 10], WHITE);
}

}  // namespace
