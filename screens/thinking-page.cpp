// The machine's levels in the page: 入门 as on the desktop; the engine's levels in a worker of the
// page's own (platform/web/engine.js), which loads the engine's code once a level above 入门 is
// first in play, so the first download holds none of it, and thinks while the frames go on.
// Where the engine cannot be had, the page says so once and its levels play 入门.
#include <cstdio>
#include <string>

#include "chooser/eplay.h"
#include "core/state.h"
#include "engine/levels.h"
#include "platform/platform.h"
#include "screens/thinking.h"

extern "C" {
// engine.js
void enginestart();
int engineask(const signed char* board, int side, int level);  // 0: there is no engine
int engineanswer();  // -2 while it thinks, -3 when it failed meanwhile, else the cell code
void enginedrop();
}

int machineLevel[3];

namespace {

bool running;

int levelOf(const std::string& value)
{
    for (int level = 0; level <= levels; ++level)
        if (value == std::to_string(level) || value == levelName(level))
            return level;
    return -1;
}

// One "name=value" of the address: level (both colours), black or white, as the desktop's
// --level, --black and --white. A value that names no level leaves the level as it was, with a
// line on the console: the page has no command line to refuse.
bool levelPart(const std::string& part)
{
    const size_t eq = part.find('=');
    const std::string name = part.substr(0, eq);
    if (eq == std::string::npos || (name != "level" && name != "black" && name != "white"))
        return false;
    const int level = levelOf(part.substr(eq + 1));
    if (level < 0) {
        std::fprintf(stderr, "gomoku: %s in the address names no level, 0 to %d\n", part.c_str(), levels);
        return true;
    }
    if (name != "black")
        nameLevel(1, level);
    if (name != "white")
        nameLevel(2, level);
    return true;
}

}  // namespace

// The page's address after '#' is its one argument (share.js): a game's link, or the levels as
// "level=大师", "black=初级&white=4", or both ("level=3&h8i9…").
bool readLevels(int argc, char** argv, std::optional<std::string>& rest)
{
    if (argc < 2)
        return true;
    const std::string arg = commandarg(argc, argv, 1);
    if (arg.empty() || arg[0] != '#') {
        rest = arg;
        return true;
    }
    std::string game;
    for (size_t from = 1; from <= arg.size();) {
        size_t to = arg.find('&', from);
        if (to == std::string::npos)
            to = arg.size();
        const std::string part = arg.substr(from, to - from);
        if (!part.empty() && !levelPart(part))
            game += (game.empty() ? "" : "&") + part;
        from = to + 1;
    }
    if (!game.empty())
        rest = "#" + game;
    return true;
}

bool answer(int side, int level, int& cell)
{
    if (!running) {
        if (stonesOnBoard() == 0) {
            enginestart();  // its code loads while the person thinks of the first answer
            cell = 7 + 15 * 7;
            return true;
        }
        signed char board[15 * 15];
        for (int x = 0; x < 15; ++x)
            for (int y = 0; y < 15; ++y)
                board[x + 15 * y] = static_cast<signed char>(chessBord[x][y]);
        if (!engineask(board, side, level)) {
            cell = eplay(side);
            return true;
        }
        running = true;
        return false;
    }
    const int got = engineanswer();
    if (got == -2)
        return false;
    running = false;
    cell = got == -3 ? eplay(side) : got;
    return true;
}

// The engine is the page's once its worker loads; until then, and where it cannot, answer() plays 入门.
bool engineHere() { return true; }
bool thinking() { return running; }

void dropThinking()
{
    if (running)
        enginedrop();
    running = false;
}

// The tests' hold on the desktop's search thread; the page's are tests/web-levels.py.
void thinkingBudget(std::optional<budget>) {}
void holdAnswers(bool) {}
