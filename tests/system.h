// What differs between the systems the tests run on, answered once for each in
// tests/linux/system.cpp and tests/windows/system.cpp.
#pragma once
#include <string>

// The memory the test program holds in its pages now, by the system's own count.
long residentBytes();

// Whether the system keeps named pipes among files (Windows does not), and one made at path.
extern const bool namedPipes;
bool makePipe(const std::string& path);

// Whether the test program has the clipboard to itself. Wine's, without a window of the game's
// own, answers with another test's text: the Windows game's Ctrl+C is checked in a real window
// under Wine instead (tests/open-game.sh).
extern const bool clipboardOfItsOwn;
