// Runs a game screen headless, frame by frame, with a script of mouse messages.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "chooser/table.h"
#include "core/state.h"
#include "fixture.h"
#include "platform/probe.h"
#include "screens/gamescreen.h"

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
        probeTexts().clear();
    }
    void TearDown() override { probeFrames({}); }

    // Runs the screen; before frame f + 1 the script may push messages, look and act. It returns
    // false to close the window.
    void run(void (*screen)(), std::function<bool(int frame)> script)
    {
        bool open = true;
        probeFrames([&](int frame) {
            if (open && !script(frame)) {
                open = false;
                probeClose();
            }
        });
        screen();
        probeFrames({});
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
