// A game started where there is no display (Windows always has its desktop).
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/platform.h"

// Not in the fixture: the layer asks for a display only when it opens its first window.
TEST(NoWindow, NoDisplayIsSaidAndEndsWithStatus1)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            unsetenv("SDL_VIDEODRIVER");
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            initgraph(375, 375, INIT_DEFAULT);
            std::exit(3);
        },
        testing::ExitedWithCode(1), "gomoku: no display");
}
