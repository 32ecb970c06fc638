#include "screens/thinking.h"

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

#include "core/state.h"
#include "engine/levels.h"
#include "platform/platform.h"

int machineLevel[3];

namespace {

// One search at a time: the screen's own, on the worker thread, with the board it was given.
std::thread worker;
std::atomic<bool> stop, ended;
int found = -1;  // written by the worker before `ended`, read by the screen after it
bool running;

std::optional<budget> testBudget;
long thinkMs;  // --think-ms: every level searches this long, its nodes unbounded
std::mutex holding;
std::condition_variable released;
bool held;

void search(std::unique_ptr<position> board, int side, budget b)
{
    const int cell = think(*board, side, b, &stop).cell;
    {
        std::unique_lock lock(holding);
        released.wait(lock, [] { return !held || stop; });
    }
    found = cell;
    ended = true;
}

// The level named by a command-line value: 0 to 4, or its name.
int levelOf(const std::string& value)
{
    for (int level = 0; level <= levels; ++level)
        if (value == std::to_string(level) || value == levelName(level))
            return level;
    return -1;
}

}  // namespace

bool readLevels(int argc, char** argv, std::optional<std::string>& rest)
{
    forgetNamedLevels();
    for (int n = 1; n < argc; ++n) {
        const std::string arg = commandarg(argc, argv, n);
        const bool both = arg == "--level", black = arg == "--black", white = arg == "--white";
        if (arg == "--think-ms") {
            const std::string value = n + 1 < argc ? commandarg(argc, argv, n + 1) : "";
            char* end = nullptr;
            thinkMs = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || thinkMs <= 0) {
                std::fprintf(stderr, "gomoku: --think-ms takes a number of milliseconds, not \"%s\"\n", value.c_str());
                std::fflush(stderr);
                return false;
            }
            ++n;
            continue;
        }
        if (!both && !black && !white) {
            if (!rest)
                rest = arg;
            continue;
        }
        const std::string value = n + 1 < argc ? commandarg(argc, argv, n + 1) : "";
        const int level = n + 1 < argc ? levelOf(value) : -1;
        if (level < 0) {
            // The names from the engine: a text of the screens' own would put their characters
            // into the game's font, which draws none of them.
            std::string names;
            for (int l = 0; l <= levels; ++l)
                names += std::string(levelName(l)) + " ";
            std::fprintf(stderr, "gomoku: %s takes a level, %sor 0 to %d, not \"%s\"\n", arg.c_str(), names.c_str(),
                         levels, value.c_str());
            std::fflush(stderr);
            return false;
        }
        if (both || white)
            nameLevel(1, level);
        if (both || black)
            nameLevel(2, level);
        ++n;
    }
    return true;
}

bool answer(int side, int level, int& cell)
{
    if (!running) {
        if (stonesOnBoard() == 0) {
            cell = 7 + 15 * 7;
            return true;
        }
        auto board = std::make_unique<position>(15);
        for (int x = 0; x < 15; ++x)
            for (int y = 0; y < 15; ++y)
                if (chessBord[x][y] != 0)
                    board->make(position::at(x, y), chessBord[x][y]);
        // Closing the window ends the game by exit(), from inside a frame: the search ends first.
        static const bool endsFirst = (std::atexit(dropThinking), true);
        (void)endsFirst;
        stop = ended = false;
        found = -1;
        running = true;
        budget b = testBudget.value_or(levelBudget(level));
        if (thinkMs > 0)
            b.ms = thinkMs, b.nodes = 0;
        worker = std::thread(search, std::move(board), side, b);
        return false;
    }
    if (!ended)
        return false;
    worker.join();
    running = false;
    cell = found;
    return true;
}

bool engineHere() { return true; }

bool thinking() { return running; }

void dropThinking()
{
    if (!running)
        return;
    {
        std::lock_guard lock(holding);
        stop = true;
    }
    released.notify_all();
    worker.join();
    running = false;
}

void thinkingBudget(std::optional<budget> b) { testBudget = b; }

void holdAnswers(bool on)
{
    {
        std::lock_guard lock(holding);
        held = on;
    }
    released.notify_all();
}
