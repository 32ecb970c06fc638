// Why a file of the game could not be written, in the player's words.
#pragma once
#include <string>

// A Chinese reason for an errno value, short enough to stand in brackets after what failed
// ("棋谱无法保存（磁盘已满）"). A cause the player is not expected to meet gets a general
// Chinese sentence with the system's own text after it.
std::string reasonText(int err);
