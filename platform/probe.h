// Hooks for tests: run a screen's loop frame by frame without a display (SDL_VIDEODRIVER=dummy),
// feed it mouse messages and read back what it drew. Only the tests link them (the probe
// library), through the layer's watcher.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/layer.h"
#include "platform/platform.h"

// Called at the end of every delay_fps with the number of frames since it was set (0 at the
// first); while a hook is set, delay_fps does not wait. An empty function removes it.
void probeFrames(std::function<void(int frame)> hook);
// While on, a screen whose frames have stopped changing anything waits for the window's next
// event even with a hook set, as it does without one.
void probeSleep(bool on);
// How many times a frame has waited for the window's next event since the program started.
int probeSleeps();
// Queues a message as if it came from the mouse.
void probePush(const mouse_msg& m);
// Presses (down) or lets go of a key as if it came from the keyboard: an SDL key code (SDLK_TAB),
// the modifiers held (KMOD_SHIFT) and whether it is the keyboard's repeat of a held key.
void probeKey(int key, bool down, int mods = 0, bool repeat = false);
// A test's start in the same process as the tests before it: the keyboard's highlight hidden and
// its places and waiting commands forgotten, as a fresh run of the game has them.
void probeForgetKeys();
// The window is closed: is_run() turns false, and the process goes on whatever initgraph's mode.
void probeClose();
// Called with the text of every message box (UTF-8) in place of showing it, so that no box waits
// for a person; an empty function removes it.
void probeNotices(std::function<void(const std::string& text)> hook);
// The colour of a pixel of the drawing, 0xRRGGBB.
color_t probePixel(int x, int y);
// The window's picture as last shown, the keyboard's highlight included, 0xRRGGBB pixels row by
// row at the drawing's size (the window must not be enlarged).
std::vector<color_t> probeShown();
// The layer's one window (SDL numbers windows from 1); null before the first screen.
SDL_Window* probeWindow();

using layer::drawntext;
// Every rectprintf since the list was last cleared (the latest 3072 at least); tests may clear it.
std::vector<drawntext>& probeTexts();

// Every caption set since the list was last cleared (as above), UTF-8; tests may clear it.
std::vector<std::string>& probeCaptions();
// How many times the window has shown its drawing since the program started.
int probePresents();
// Everything said (say()) since the list was last cleared (as above), UTF-8; tests may clear it.
std::vector<std::string>& probeSaid();
// What of that was said as passing (sayPassing), which the next may cut short; tests may clear it.
std::vector<std::string>& probePassed();
