// Where the game keeps its records on Linux: its working folder, which the installed game's
// launcher sets to the player's own data folder.
#include <cstdlib>

#include "platform/platform.h"
#include "platform/system.h"

void enterDataFolder() {}

// The player's own data folder, XDG's: where the records go when the working folder cannot take them.
std::filesystem::path layer::playerFolder()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (data && data[0] == '/')
        return std::filesystem::path(data) / "wuziqi";
    if (home && home[0] == '/')
        return std::filesystem::path(home) / ".local/share/wuziqi";
    return {};
}
