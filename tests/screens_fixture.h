// Runs a game screen headless, frame by frame, with a script of mouse messages.
#pragma once
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "chooser/choose.h"
#include "chooser/table.h"
#include "core/keeper.h"
#include "core/records.h"
#include "core/settings.h"
#include "core/state.h"
#include "fixture.h"
#include "platform/probe.h"
#include "screens/gamescreen.h"
#include "screens/thinking.h"
#include "screens/title.h"
#include "screens/travel.h"

inline mouse_msg press(int x, int y) { return {x, y, mouse_msg_down, mouse_flag_left, 0}; }
inline mouse_msg release(int x, int y) { return {x, y, mouse_msg_up, mouse_flag_left, 0}; }
// The middle of a cell's tile.
inline int px(int cell) { return 62 + 25 * cell + 12; }

// A fresh game and a working directory holding the game's pictures and no records.
class ScreenTest : public testing::Test {
protected:
    tempdir dir;
    void SetUp() override
    {
        std::filesystem::copy(std::filesystem::path(GOMOKU_SOURCE_DIR) / "image", "image");
        clearstate();
        clearnum();
        clearai();
        msg = {};
        probeForgetKeys();  // an earlier test's keys leave the highlight on, which a new screen reads
        settings = {};      // and its comforts and levels would be this one's
        forgetNamedLevels();
        probeTexts().clear();
        // What an earlier test's game did with its records and its game on show stays with that
        // test: this one keeps its own working folder, as a game started there does.
        recordFolder.clear();
        recordFault = 0;
        recordNote = nullptr;
        keepRecords({true, [] { return std::filesystem::path(); }, [](const std::string&) {}});
        forgetShown();
        // The machine breaks its ties by the clock's second: a game that straddles a second
        // plays differently and may end stones earlier. Every screen test plays in one second
        // of its own, so that what it counts is the same at any time of day; a test that wants
        // other draws pins its own.
        pinSecond(pinnedSecond);
    }
    void TearDown() override
    {
        probeFrames({});
        pinSecond(std::nullopt);
    }

    // A second of low draws, in which the machine against itself plays a long game (see
    // Idle.AHeldPressNeverSleeps).
    static inline const std::time_t pinnedSecond = secondWithDraw(false);

    // Runs the screen (the title page when none is given, which must end well); before frame
    // f + 1 the script may push messages, look and act. It returns false to close the window,
    // which ends the title page as well as any game screen it opened.
    static void run(void (*screen)(), std::function<bool(int frame)> script)
    {
        bool open = true;
        probeFrames([&](int frame) {
            if (open && !script(frame)) {
                open = false;
                probeClose();
            }
        });
        if (screen)
            screen();
        else
            EXPECT_EQ(page(), 0);
        probeFrames({});
    }

    // Runs the screen with `lead` frames of input first (`leadIn(f)` gives frame f's); then the
    // input pauses until the screen has gone to sleep, and the window hears `wake`, from another
    // thread, as it would from the system. From the frame that event ends on, `woken` looks (0,
    // 1, …) and says whether to go on. Returns the frames run in the pause: a screen that never
    // sleeps is stopped after `restless` of them, which no sleeping screen comes near (while a
    // test drives the frames, they follow each other at once).
    static constexpr int restless = 1000;
    static int sleepThenWake(void (*screen)(), int lead, std::function<void(int f)> leadIn, SDL_Event wake,
                             std::function<bool(int)> woken)
    {
        const int asleep = probeSleeps();
        std::atomic<int> frames{0}, inPause{-1};
        std::atomic<bool> ended{false};
        int sinceWake = 0;
        std::thread waker([&] {
            // The sleep is counted before it begins, and the screen then waits for an event: the
            // one pushed here, whenever that is.
            while (!ended && probeSleeps() == asleep)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (!ended) {
                inPause = frames - lead;
                SDL_PushEvent(&wake);
            }
        });
        run(screen, [&](int f) {
            frames = f + 1;
            if (f < lead)
                leadIn(f);
            if (inPause >= 0)
                return woken(sinceWake++);
            return f + 1 - lead < restless;
        });
        ended = true;
        waker.join();
        return inPause >= 0 ? int(inPause) : restless;
    }

    // Clicks at the listed pixels, a press in one frame and its release in the next, then runs
    // `after` more frames. `pressed(i)` looks at the state once press i has been acted on.
    void clicks(void (*screen)(), std::vector<std::pair<int, int>> at, int after = 2,
                std::function<void(int i)> pressed = {})
    {
        const int frames = int(at.size()) * 2 + after;
        run(screen, [&](int f) {
            const int i = f / 2;
            if (f % 2 == 1 && i < int(at.size()) && pressed)
                pressed(i);
            if (i < int(at.size())) {
                auto [x, y] = at[i];
                probePush(f % 2 == 0 ? press(x, y) : release(x, y));
            }
            return f < frames;
        });
    }

    // The last text drawn in the status box or the replay box.
    static std::string lastText(int x, int y)
    {
        std::string text;
        for (const drawntext& t : probeTexts())
            if (t.x == x && t.y == y)
                text = t.text;
        return text;
    }
    static std::string statusText() { return lastText(185, 455); }
    static std::string replayText() { return lastText(0, 465); }
};

// A full board with no five anywhere: pairs of colours along a row, alternating down a column.
inline int fullBoardCode(int x, int y) { return (x + 2 * y) % 4 < 2 ? 2 : 1; }
