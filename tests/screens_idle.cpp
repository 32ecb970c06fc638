// An idle screen sleeps until the window hears something, and wakes for it: frames are counted
// across a pause in the input, while the window's queue gets its events from another thread.
#include <SDL2/SDL.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "screens/modes.h"
#include "screens_fixture.h"

namespace {

using namespace std::chrono_literals;

SDL_Event leftPress(int x, int y)
{
    SDL_Event e{};
    e.button = {SDL_MOUSEBUTTONDOWN, 0, 1, 0, SDL_BUTTON_LEFT, SDL_PRESSED, 1, 0, x, y};
    return e;
}

SDL_Event windowEvent(Uint8 what)
{
    SDL_Event e{};
    e.window = {SDL_WINDOWEVENT, 0, 1, what, 0, 0, 0, 0, 0};
    return e;
}

class Idle : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        probeSleep(true);
    }
    void TearDown() override
    {
        probeSleep(false);
        ScreenTest::TearDown();
    }

    // Runs the screen with these messages pushed in its first frames, one a frame; then the input
    // pauses until the screen sleeps, and the window hears `wake` (see sleepThenWake).
    static int pause(void (*screen)(), std::vector<mouse_msg> first, SDL_Event wake, std::function<bool(int)> woken)
    {
        return sleepThenWake(screen, int(first.size()), [&](int f) { probePush(first[f]); }, wake, woken);
    }
};

// Few enough that the screen slept: a screen that did not would run thousands in the pause.
constexpr int fewFrames = 6;

TEST_F(Idle, AnIdleBoardSleepsUntilThePersonClicks)
{
    const int sleeps = probeSleeps();
    const int frames = pause(pvp, {press(px(4), px(4)), release(px(4), px(4))}, leftPress(px(6), px(6)),
                             [](int since) { return since < 2; });
    EXPECT_LE(frames, fewFrames);
    EXPECT_GT(probeSleeps(), sleeps);
    EXPECT_EQ(chessBord[4][4], 2);
    EXPECT_EQ(chessBord[6][6], 1);  // the click that woke the screen is the next move
}

TEST_F(Idle, TheMachineAnswersBeforeTheScreenSleeps)
{
    SDL_Event nothing{};
    nothing.type = SDL_USEREVENT;
    const int frames = pause(pve, {press(px(4), px(4)), release(px(4), px(4))}, nothing,
                             [](int) { return false; });
    EXPECT_LE(frames, fewFrames);
    EXPECT_EQ(stonesOnBoard(), 3);  // the opening, the person's stone and the machine's answer
    EXPECT_EQ(statusText(), "该人类了");
}

TEST_F(Idle, AnExposedWindowIsShownAgain)
{
    int before = 0, after = 0;
    const int frames = pause(pvp, {}, windowEvent(SDL_WINDOWEVENT_EXPOSED), [&](int since) {
        (since == 0 ? before : after) = probePresents();
        return since < 1;
    });
    EXPECT_LE(frames, fewFrames);
    EXPECT_EQ(after, before + 1);
}

// A held press acts in every frame, so it keeps the frames coming: the machines play on.
TEST_F(Idle, AHeldPressNeverSleeps)
{
    // Should the screen sleep after all, these events wake it, and the count below tells.
    std::atomic<bool> done{false};
    std::thread nudger([&] {
        SDL_Event nothing{};
        nothing.type = SDL_USEREVENT;
        while (!done) {
            SDL_PushEvent(&nothing);
            std::this_thread::sleep_for(50ms);
        }
    });
    int sleeps = 0;
    run(eve, [&](int f) {
        if (f == 0)
            probePush(press(470, 410));  // 开始
        if (f == 1)
            probePush(release(470, 410));
        if (f == 2) {
            probePush(press(240, 470));  // 点此继续, held from here on
            sleeps = probeSleeps();
        }
        if (f >= 3) {
            EXPECT_EQ(stonesOnBoard(), f - 2) << "frame " << f;
        }
        return f < 30;
    });
    // The fixture's second gives a game of 41 stones: the count above never met its end.
    EXPECT_EQ(win, 0);
    EXPECT_EQ(probeSleeps(), sleeps);
    done = true;
    nudger.join();
}

}  // namespace
