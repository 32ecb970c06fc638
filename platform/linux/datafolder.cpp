// Where the game keeps its records on Linux: its working folder, which the installed game's
// launcher sets to the player's own data folder.
#include "platform/platform.h"

void enterDataFolder() {}
