// The random pick between two values, reseeded from the clock's whole second at every call, so
// that every pick made within one second takes the same side.
#pragma once
#include <ctime>
#include <optional>

int choose(int c1, int c2);

// Tests and the position analyser pin the second that the pick reads; nullopt returns to the
// real clock, which the game always uses.
void pinSecond(std::optional<std::time_t> second);
// A second whose draw is low (choose returns c1) or high (c2).
std::time_t secondWithDraw(bool high);

// The draw of a second, 0..32767: 0..16383 is low, 16384..32767 high. The same second gives the
// same draw on every platform.
int drawOf(std::time_t second);
