// Why a file of the game could not be written, in the player's words.
#pragma once
#include <filesystem>
#include <string>

// A Chinese reason for an errno value, short enough to stand in brackets after what failed
// ("棋谱无法保存（磁盘已满）"). A cause the player is not expected to meet gets a general
// Chinese sentence with the system's own text after it.
std::string reasonText(int err);

// What stands at a name the player gave for a game, where it is no file the game can read: "X 是
// 一个文件夹，不是棋谱", a named pipe or a device likewise (looked at, never opened, so a pipe
// never holds the game up), "读不了 X" for a file that may not be read. Empty when nothing is
// there, or the system says nothing of the name (a game's own text may be given in its place).
// name is UTF-8 and is said as given.
std::string notReadable(const std::string& name);
