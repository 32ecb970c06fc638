// The page plays 入门 alone for now: the engine's code is not part of its first download, and a
// page has no command line to name a level.
#include "screens/thinking.h"

#include "platform/platform.h"

int machineLevel[3];

bool readLevels(int argc, char** argv, std::optional<std::string>& rest)
{
    if (argc > 1)
        rest = commandarg(argc, argv, 1);
    return true;
}

bool answer(int, int, int& cell)
{
    cell = -1;
    return true;
}

bool thinking() { return false; }
void dropThinking() {}
void thinkingBudget(std::optional<budget>) {}
void holdAnswers(bool) {}
