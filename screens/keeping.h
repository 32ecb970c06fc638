// Where this copy of the game keeps its records: the game's rules (core/keeper.h) on this
// system's parts (platform/system.h).
#pragma once
#include <initializer_list>

#include "core/records.h"

void keepRecords();
// A new game's record (startRecord), in the folder this copy still keeps.
void newRecord(const char* mode, std::initializer_list<recordline> lines);
// The boxes the records had for the player in the frame just shown, after it: a game screen
// calls it once its frame is on the window.
void showNotices();
