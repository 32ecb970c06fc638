#include "chooser/table.h"
#include "core/state.h"
#include "platform/platform.h"
#include "screens/keeping.h"
#include "screens/title.h"
#include "screens/travel.h"

// A game named on the command line (a file, a move string or a link) opens as a replay on the
// two-player screen. The file is read before the game moves to its data folder, where a relative
// path would no longer lead to it.
int main(int argc, char** argv)
{
    if (argc > 1)
        openGame(commandarg(argc, argv, 1));
    enterDataFolder();
    keepRecords();
    clearnum();
    clearai();
    page();
    return 0;
}
