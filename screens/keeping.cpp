#include "screens/keeping.h"

#include "core/keeper.h"
#include "platform/keeping.h"

void keepRecords()
{
    recordTell = layer::notice;  // a game that cannot be recorded is told in the game's box
    recordChanged = layer::storeRecords;
    keepRecords({layer::holdRecords, layer::stillHeld, layer::playerFolder, layer::notice});
}

void newRecord(const char* mode, std::initializer_list<recordline> lines)
{
    checkRecords();
    startRecord(mode, lines);
}
