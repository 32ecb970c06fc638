// The records in a browser lie in the page's storage, which one tab of the page keeps at a time
// (keeper.js); the tab takes them before anything else (datafolder.cpp), so the folder the game
// asks for is held already. The page's storage is the only place they can go.
#include "platform/system.h"

int layer::holdRecords(const std::filesystem::path&) { return 0; }

std::filesystem::path layer::playerFolder() { return {}; }

bool layer::stillHeld(const std::filesystem::path&) { return true; }
