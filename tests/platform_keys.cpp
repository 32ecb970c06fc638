// The keyboard in the window layer: which keys become which mouse messages, at which pixels.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/probe.h"

namespace {

struct keypress {
    int key;
    bool down;
    int mods = 0;
    bool repeat = false;
};
keypress press(int key, int mods = 0) { return {key, true, mods}; }
keypress let(int key) { return {key, false}; }

struct keycase {
    const char* name;
    std::vector<keypress> keys;
    std::vector<mouse_msg> expected;
};

mouse_msg down(int x, int y) { return {x, y, mouse_msg_down, mouse_flag_left, 0}; }
mouse_msg up(int x, int y) { return {x, y, mouse_msg_up, mouse_flag_left, 0}; }

// A button, and a grid of 5 x 5 cells of 10 pixels, where the keys start, its cursor on (2, 2);
// Esc presses the button.
TEST(Keys, KeysBecomeThePressesAndReleasesOfClicks)
{
    const keycase cases[] = {
        {"the first key only shows where the keys are", {press(SDLK_RETURN), let(SDLK_RETURN)}, {}},
        {"Enter on the grid's middle cell", {press(SDLK_TAB), press(SDLK_RETURN), let(SDLK_RETURN)}, {down(125, 125), up(125, 125)}},
        {"Space two cells right and one up",
         {press(SDLK_TAB), press(SDLK_RIGHT), press(SDLK_RIGHT), press(SDLK_UP), press(SDLK_SPACE), let(SDLK_SPACE)},
         {down(145, 115), up(145, 115)}},
        {"the cursor stops at the grid's edge",
         {press(SDLK_TAB), press(SDLK_DOWN), press(SDLK_DOWN), press(SDLK_DOWN), press(SDLK_RETURN)}, {down(125, 145)}},
        {"Tab to the button", {press(SDLK_TAB), press(SDLK_TAB), press(SDLK_RETURN)}, {down(15, 25)}},
        {"Shift+Tab to the button", {press(SDLK_TAB), press(SDLK_TAB, KMOD_LSHIFT), press(SDLK_KP_ENTER)}, {down(15, 25)}},
        {"Esc presses the way out", {press(SDLK_ESCAPE), let(SDLK_ESCAPE)}, {down(15, 25), up(15, 25)}},
        {"the release goes where the press went",
         {press(SDLK_TAB), press(SDLK_RETURN), press(SDLK_TAB), let(SDLK_RETURN)}, {down(125, 125), up(125, 125)}},
        {"the keyboard's repeats add nothing",
         {press(SDLK_TAB), press(SDLK_RETURN), {SDLK_RETURN, true, 0, true}, {SDLK_RETURN, true, 0, true}},
         {down(125, 125)}},
        {"other keys and Alt+Enter do nothing", {press(SDLK_TAB), press(SDLK_a), press(SDLK_RETURN, KMOD_LALT)}, {}},
    };
    const keystop stops[] = {{10, 20, 19, 29}, {100, 100, 149, 149, 5, 5}};
    for (const keycase& c : cases) {
        initgraph(200, 200, INIT_DEFAULT);
        keystops(stops, 2, 1, 0);
        for (const keypress& k : c.keys)
            probeKey(k.key, k.down, k.mods, k.repeat);
        std::vector<mouse_msg> got;
        while (mousemsg())
            got.push_back(getmouse());
        probeFrames([](int) {});
        delay_fps(60);  // a press ends the frame's messages
        while (mousemsg())
            got.push_back(getmouse());
        ASSERT_EQ(got.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(std::tie(got[i].x, got[i].y, got[i].msg, got[i].flags),
                      std::tie(c.expected[i].x, c.expected[i].y, c.expected[i].msg, c.expected[i].flags))
                << c.name;
        // The mouse moves: the next case starts with the highlight hidden.
        SDL_Event e{};
        e.motion = {SDL_MOUSEMOTION, 0, 1, 0, 0, 1, 1, 1, 1};
        SDL_PushEvent(&e);
        delay_fps(60);
        probeFrames({});
        while (mousemsg())
            getmouse();
    }
}

// The keys that ask for something come out of their own queue, once each, and press nothing.
TEST(Keys, CommandKeysAreHandedOutOncePressingNothing)
{
    const keystop stops[] = {{10, 20, 19, 29}, {100, 100, 149, 149, 5, 5}};
    initgraph(200, 200, INIT_DEFAULT);
    keystops(stops, 2, 1, 0);
    probeKey(SDLK_TAB, true, 0, false);
    probeKey(SDLK_z, true, KMOD_LCTRL, false);
    probeKey(SDLK_z, true, KMOD_LCTRL, true);  // the key held: its repeats are not presses
    probeKey(SDLK_F10, true, KMOD_LSHIFT, false);
    probeKey(SDLK_APPLICATION, true, 0, false);
    probeKey(SDLK_s, true, KMOD_LCTRL | KMOD_LALT, false);
    probeKey(SDLK_F4, true, KMOD_LALT, false);  // the system's
    probeKey(SDLK_z, true, 0, false);            // a plain letter asks nothing
    probeKey(SDLK_c, true, KMOD_LCTRL, false);   // the game copied out, not a command
    const keycommand expected[] = {
        {'z', true, false, false}, {key_f1 + 9, false, false, true}, {key_menu, false, false, false}, {'s', true, true, false}};
    for (const keycommand& e : expected) {
        const keycommand c = nextcommand();
        EXPECT_EQ(std::tie(c.key, c.ctrl, c.alt, c.shift), std::tie(e.key, e.ctrl, e.alt, e.shift));
    }
    EXPECT_EQ(nextcommand().key, 0);
    EXPECT_FALSE(mousemsg());
    probeKey(SDLK_F1, true, 0, false);
    initgraph(200, 200, INIT_DEFAULT);  // a new screen forgets what its screen before left
    EXPECT_EQ(nextcommand().key, 0);
}

// A new screen has no places for the keys until it names them.
TEST(Keys, ANewScreenHasNoPlacesUntilItNamesThem)
{
    const keystop stops[] = {{10, 20, 19, 29}};
    initgraph(200, 200, INIT_DEFAULT);
    keystops(stops, 1, 0, 0);
    probeKey(SDLK_TAB, true);
    EXPECT_EQ(keyfocus().stop, 0);
    initgraph(200, 200, INIT_DEFAULT);
    EXPECT_EQ(keyfocus().stop, -1);
    probeKey(SDLK_ESCAPE, true);
    probeKey(SDLK_RETURN, true);
    while (mousemsg())
        EXPECT_EQ(getmouse().msg, mouse_msg_move);  // only the note that the pointer is elsewhere
    SDL_Event e{};
    e.motion = {SDL_MOUSEMOTION, 0, 1, 0, 0, 1, 1, 1, 1};
    SDL_PushEvent(&e);
    probeFrames([](int) {});
    delay_fps(60);
    probeFrames({});
    while (mousemsg())
        getmouse();
}

}  // namespace
