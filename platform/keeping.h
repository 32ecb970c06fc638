// The system's parts of keeping the records, for the game's own rules of where they go
// (core/keeper.h): hold a folder, the player's data folder, a message box.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace layer {
// Takes the records' folder txt/ under base (empty for the working folder), made when missing,
// for this process alone and for as long as it lives: the system lets go when the process ends,
// however it ends, so a crash never locks the player out. 0 when taken; heldElsewhere when
// another copy of the game holds it; else an errno value saying why the folder cannot be written.
constexpr int heldElsewhere = -1;
int holdRecords(const std::filesystem::path& base);
// Whether the folder taken last under base is still the records' folder at its path: it may have
// been deleted, and made anew by another copy.
bool stillHeld(const std::filesystem::path& base);
// The player's own data folder, where the installed game keeps its records; empty when the
// system names none.
std::filesystem::path playerFolder();
// Shows the person a message (UTF-8) in a box of its own, and waits until it is closed.
void notice(const std::string& text);
// The record files a change has just written (paths as the game opened them), a new game's
// rotation at once: where the files wait in memory for the system to store them (a browser's
// page), they are stored together, whole or not at all. On a disk they are there already.
void storeRecords(const std::vector<std::filesystem::path>& paths);
}  // namespace layer
