// The machine's levels kept in the player's settings, given to each machine screen as it opens,
// on every system: the colours the run named keep the run's level.
#include "core/settings.h"
#include "engine/levels.h"
#include "screens/thinking.h"

static_assert(topLevel == levels, "the settings keep the engine's levels");

namespace {
bool named[3];  // by colour: its level was named for the run
}

void nameLevel(int side, int level)
{
    machineLevel[side] = level;
    named[side] = true;
}

void forgetNamedLevels() { named[1] = named[2] = false; }

void levelsFor(const char* mode)
{
    const bool pve = std::string(mode) == "pve";
    if (!named[2])
        machineLevel[2] = pve ? settings.level : settings.blackLevel;
    if (!named[1] && !pve)
        machineLevel[1] = settings.whiteLevel;
}
