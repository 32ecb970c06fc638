// pbrain-gomoku: the game's own machine player behind the Gomocup brain protocol, so that it can
// play in gomoku managers and tournaments. It plays five-or-more (free style) on square boards
// of 5 to 22 cells a side and answers at once, so the manager's limits are no concern of its
// own. The same source is the Windows brain, pbrain-gomoku.exe.
#include "chooser/eplay.h"
#include "tools/brainprotocol.h"

int main()
{
    return runBrain({R"(name="gomoku-machine", version=")" GOMOKU_VERSION
                     R"(", author="gomoku maintainers", country="unknown")",
                     [](const grid& board, int me, int moves) { return eplay(board, me, moves); }});
}
