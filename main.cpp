#include <string>

#include "chooser/table.h"
#include "core/records.h"
#include "core/state.h"
#include "platform/platform.h"
#include "screens/title.h"

// The layer's message box (platform/notice.cpp), where the player hears that a game is not
// being recorded.
namespace layer {
void notice(const std::string& text);
}

int main()
{
    recordTell = layer::notice;
    enterDataFolder();
    keepRecords();
    clearnum();
    clearai();
    page();
    return 0;
}
