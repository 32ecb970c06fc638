// The machine players' benchmark: eplay on a fixed set of positions, on the real clock as in the
// game, and whole machine-against-machine games without the screen; and the engine's figures:
//   gomoku-bench signature   the nodes of a fixed-depth search of each position, and their sum:
//                            the same on any machine, changed only by a change of the search
//   gomoku-bench speed       nodes per second and the depth reached in one second
//   gomoku-bench vcf         the forced-win search on composed wins: nodes, time, proof length
// Built as build/gomoku-bench; run it by hand, it is never a test.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string_view>
#include <vector>

#include "chooser/choose.h"
#include "chooser/eplay.h"
#include "core/judge.h"
#include "core/state.h"
#include "engine/levels.h"
#include "engine/threats.h"

namespace {

struct sample {
    const char* name;
    int playe;
    int step;
    std::string_view picture;  // 15 lines of 15 cells, line = y: '.' empty, 'X' black, 'O' white
};

const sample positions[] = {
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

void load(const sample& pos)
{
    for (int i = 0; i < 225; ++i) {
        const char c = pos.picture[i];
        chessBord[i % 15][i / 15] = c == 'X' ? 2 : c == 'O' ? 1 : 0;
    }
    step = pos.step;
}

void eplayOn(benchmark::State& state, const sample& pos)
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
    for (const sample& pos : positions)
        benchmark::RegisterBenchmark(pos.name, eplayOn, pos)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("WholeGame", wholeGame)->Unit(benchmark::kMicrosecond);
    return true;
}();

// The engine's board from a picture of 15 lines, line = y.
position board(std::string_view picture)
{
    position p(15);
    for (int i = 0; i < 225 && i < int(picture.size()); ++i)
        if (picture[size_t(i)] == 'X' || picture[size_t(i)] == 'O')
            p.make(position::at(i % 15, i / 15), picture[size_t(i)] == 'X' ? 2 : 1);
    return p;
}

// Positions of the engine's own: the chooser's, less the two with almost no room, and a few
// middle games. Each with the side to move.
struct engineSample {
    const char* name;
    int side;
    std::string_view picture;
};

const engineSample searched[] = {
    {"Opening", 1, positions[1].picture},
    {"MiddleGame", 2, positions[2].picture},
    {"Crowded", 2, positions[3].picture},
    {"Quiet", 2,
     "..............." "..............." "..............." "..............." "..............."
     "......O........" ".......X......." "......XO......." ".....O.X......." "..............."
     "..............." "..............." "..............." "..............." "..............."},
    {"Fighting", 1,
     "..............." "..............." "..............." "..............." "......O........"
     "......XO......." ".....XXXO......" "......OX.X....." ".....O.XO......" "......X..O....."
     "..............." "..............." "..............." "..............." "..............."},
};

// Composed forced wins for black: a four with an open three, and a chain of five fours.
const engineSample wins[] = {
    {"FourThree", 2,
     "..............." "..............." "..............." "..............." "..............."
     "....OXXX......." "........X......" "........X......" "..............." "..............."
     "..............." "..............." "..............." "..............." "..............."},
    {"ChainOfFours", 2,
     "..............." "..............." "..............." "..............." "....O.........."
     "......O........" "....O.X.O.X...." ".....OXXXOX...." "......X...X...." ".......O..O...."
     "..............." "..............." "..............." "..............." "..............."},
};

double msSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

int signature()
{
    long total = 0;
    for (const auto& e : searched) {
        budget b;
        b.ms = 0, b.nodes = 0, b.maxDepth = 8, b.tableMiB = 16;
        const thought t = think(board(e.picture), e.side, b);
        std::printf("%-12s cell %3d depth %d nodes %ld\n", e.name, t.cell, t.depth, t.nodes);
        total += t.nodes;
    }
    std::printf("signature %ld\n", total);
    return 0;
}

int speed()
{
    for (const auto& e : searched) {
        budget b;
        b.ms = 1000, b.nodes = 0, b.tableMiB = 32;
        const auto t0 = std::chrono::steady_clock::now();
        const thought t = think(board(e.picture), e.side, b);
        const double ms = msSince(t0);
        std::printf("%-12s depth %2d in %4.0f ms, %ld nodes, %.0f nodes/s\n", e.name, t.depth, ms, t.nodes,
                    t.nodes / ms * 1000);
    }
    return 0;
}

int vcf()
{
    for (const auto& e : wins) {
        position p = board(e.picture);
        std::vector<int> proof;
        long visited = 0;
        const auto t0 = std::chrono::steady_clock::now();
        const bool won = forcedWin(p, e.side, {1000000, 20, false, {}}, proof, visited);
        std::printf("%-12s %s, %zu moves of proof, %ld nodes, %.2f ms\n", e.name, won ? "won" : "NOT FOUND",
                    proof.size(), visited, msSince(t0));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "signature") == 0)
        return signature();
    if (argc == 2 && std::strcmp(argv[1], "speed") == 0)
        return speed();
    if (argc == 2 && std::strcmp(argv[1], "vcf") == 0)
        return vcf();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
