// The machine player's benchmark: eplay on a fixed set of positions, on the real clock as in the
// game, and whole machine-against-machine games without the screen. Built as build/gomoku-bench;
// run it by hand, it is never a test.
#include <benchmark/benchmark.h>

#include <ctime>
#include <string_view>

#include "chooser/choose.h"
#include "chooser/eplay.h"
#include "core/judge.h"
#include "core/state.h"

namespace {

struct position {
    const char* name;
    int playe;
    int step;
    std::string_view picture;  // 15 lines of 15 cells, line = y: '.' empty, 'X' black, 'O' white
};

const position positions[] = {
    // No stone to scan: stages 5 and 6 end with an all-tied table, stage 7 scores every cell.
    {"EmptyWhite", 1, 0,
     "..............."
     "..............."
     "..............."
     "..............."
     "..............."
     "..............."
     "..............."
     "..............."
     "..............."
     "..............."
     "..............."
     "..............."
     "..............."
     "..............."
     "..............."},
    {"Opening", 1, 5,
     "..............."
     "..............."
     "..............."
     "..............."
     "..............."
     "......OO......."
     "..............."
     "......XXX......"
     "..............."
     "..............."
     "..............."
     "..............."
     "..............."
     "..............."
     "..............."},
    {"MiddleGame", 2, 40,
     "..............."
     "..............."
     "....X...X......"
     ".....OXXOX....."
     "......OXO....O."
     ".....XOOOOX.O.."
     "..XOOOOX.OOOX.."
     ".....OXXXXOX..."
     "....X.X..X.X..."
     "..........O...."
     "..............."
     "..............."
     "..............."
     "..............."
     "..............."},
    {"Crowded", 2, 148,
     "X.O.XX.O.X..XX."
     ".OXXOO.X...XO.X"
     "XXO...OOXXO.XX."
     "OOXX.O.XO.X.OOX"
     "XXOOXXOOXX.OXXO"
     ".OX.O...O..XO.X"
     "XXOO.XOOX....XO"
     "..XXOOXXOO.XOOX"
     "XX.O....X....X."
     "OO..OO.XOOX..O."
     "X..OX.O.XXOO.X."
     "OOXX.OXXOOX.OO."
     "...OXXOOXX....O"
     "OOXXO.XXOOX.OOX"
     "XXOOX...XX.OXXO"},
    // No line has room for a five anywhere: every stage hands over to the last fallback.
    {"LastFallback", 2, 222,
     ".XOOXXOOXXOOXXO"
     "OOXXOOXXOOXXOOX"
     "XXOOXXOOX.OOXXO"
     "OOXXOOXXOOXXOOX"
     "XXO.XXOOXXOOXXO"
     "OOXXOOXXOOXXOOX"
     "XXOOXXOOXXOOXXO"
     "OOXXOOXXOOXXOOX"
     "XXOOXXOOXXOOXXO"
     "OOXXOOXXOOXXOOX"
     "XXOOXXOOXXOOXXO"
     "OOXXOOXXOOXXOOX"
     "XXOOXXOOXXOOXXO"
     "OOXXOOXXOOXXOOX"
     "XXOOXXOOXXOOXXO"},
};

void load(const position& pos)
{
    for (int i = 0; i < 225; ++i) {
        const char c = pos.picture[i];
        chessBord[i % 15][i / 15] = c == 'X' ? 2 : c == 'O' ? 1 : 0;
    }
    step = pos.step;
}

void eplayOn(benchmark::State& state, const position& pos)
{
    load(pos);
    for (auto _ : state)
        benchmark::DoNotOptimize(eplay(pos.playe));
}

// One game of the machine against itself from the empty board to a five or the draw, as the
// machine-against-machine screen plays it but without the screen. Each move in a second of its
// own, so that the draws vary within a game; the iterations go round sixteen different games.
void wholeGame(benchmark::State& state)
{
    std::time_t start = 0;
    for (auto _ : state) {
        start = (start + 1) % 16;
        clearstate();
        for (int result = 0; result == 0;) {
            pinSecond(1'700'000'000 + start * 1000 + step);
            const int cell = eplay(player);
            chessBord[cell % 15][cell / 15] = player;
            ++step;
            result = judgeWiner(cell % 15, cell / 15);
            player = player == 2 ? 1 : 2;
        }
    }
    pinSecond(std::nullopt);
    clearstate();
}

const bool registered = [] {
    for (const position& pos : positions)
        benchmark::RegisterBenchmark(pos.name, eplayOn, pos)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("WholeGame", wholeGame)->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
