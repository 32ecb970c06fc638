#include "screens/keeping.h"

#include <string>
#include <vector>

#include "core/keeper.h"
#include "platform/system.h"

namespace {
// What the records have to tell the player during a game, held until the frame is on the window:
// the stone that cannot be recorded is seen on the board while the box says so.
std::vector<std::string> held;
bool holdingNotices;  // a screen runs: before it, a box (another copy runs) shows at once

void tell(const std::string& text)
{
    if (holdingNotices)
        held.push_back(text);
    else
        layer::notice(text);
}
}  // namespace

void keepRecords()
{
    held.clear();
    holdingNotices = false;
    recordTell = tell;  // a game that cannot be recorded is told in the game's box
    recordChanged = layer::storeRecords;
    keepRecords({layer::recordsHeldAlready(), layer::playerFolder, tell});
    holdingNotices = true;
}

void newRecord(const char* mode, std::initializer_list<recordline> lines)
{
    checkRecords();
    startRecord(mode, lines);
}

void showNotices()
{
    // A box may take a while, and each is told once.
    while (!held.empty()) {
        const std::string text = held.front();
        held.erase(held.begin());
        layer::notice(text);
    }
}
