#include "chooser/table.h"
#include "core/settings.h"
#include "core/state.h"
#include "platform/platform.h"
#include "platform/system.h"
#include "screens/keeping.h"
#include "screens/thinking.h"
#include "screens/title.h"
#include "screens/travel.h"

// A game named on the command line (a file, a move string or a link) opens as a replay on the
// two-player screen. The file is read before the game moves to its data folder, where a relative
// path would no longer lead to it.
// --level, --black and --white set the machine's level for this run (screens/thinking.h) over the
// player's kept settings; a value that names no level ends the game before its window, with
// status 2. The settings are read once, here; a box says it before the title when they cannot be.
int main(int argc, char** argv)
{
    std::optional<std::string> game;
    if (!readLevels(argc, argv, game))
        return 2;
    if (game)
        openGame(*game);
    enterDataFolder();
    keepRecords();
    settingsFolder = layer::configFolder();
    settingsTell = layer::notice;
    settingsStored = layer::storeSettings;
    loadSettings();
    speechWanted(settings.speech);
    clearnum();
    clearai();
    page();
    return 0;
}
