// gomoku-match: plays two machine players against each other from a file of balanced openings,
// each opening once with each colour, games in parallel, and prints the score and the Elo
// difference with its 95% error. A player is 0 (入门, the game's own player, its random pick
// pinned per game), 1..4 (the engine's levels) or brain:COMMAND, a Gomocup brain spoken to over
// standard input and output. Deterministic where both players are.
//
//   gomoku-match [--threads N] [--size 15|20] [--games N] [--openings FILE] [--log] A B
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "chooser/choose.h"
#include "chooser/eplay.h"
#include "chooser/grid.h"
#include "engine/levels.h"
#include "engine/position.h"

namespace {

struct player {
    int level = 0;        // 0 eplay, 1..4 the engine
    std::string command;  // a brain's command line, when not empty
    std::string name;
};

// The game's own player keeps a table of its own: one game at a time may call it.
std::mutex eplayLock;

// A brain as a child process: START, then the whole board in BOARD at every move.
struct brain {
    pid_t pid = -1;
    FILE* in = nullptr;
    FILE* out = nullptr;
    explicit brain(const std::string& command, int size)
    {
        int to[2], from[2];
        if (pipe(to) != 0 || pipe(from) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            dup2(to[0], 0), dup2(from[1], 1);
            close(to[0]), close(to[1]), close(from[0]), close(from[1]);
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(to[0]), close(from[1]);
        in = fdopen(to[1], "w");
        out = fdopen(from[0], "r");
        say("START " + std::to_string(size));
        say("INFO timeout_turn 1000");
        say("INFO max_memory 67108864");
        answer();
    }
    ~brain()
    {
        if (in) {
            say("END");
            fclose(in);
        }
        if (out)
            fclose(out);
        if (pid > 0)
            waitpid(pid, nullptr, 0);
    }
    void say(const std::string& s)
    {
        if (in)
            std::fprintf(in, "%s\n", s.c_str()), std::fflush(in);
    }
    std::string answer()
    {
        char line[256];
        while (out && std::fgets(line, sizeof line, out)) {
            std::string s(line);
            while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
                s.pop_back();
            if (s.starts_with("MESSAGE") || s.starts_with("DEBUG") || s.starts_with("ERROR"))
                continue;
            return s;
        }
        return "";
    }
};

struct game {
    int opening;
    bool aBlack;
    int result = 0;  // +1 A won, 0 a draw, -1 B won
    int moves = 0;
    std::string record;
};

struct timing {
    std::mutex lock;
    std::vector<double> ms[2];
};

std::vector<std::vector<int>> openings;  // cell codes x + 15 * y on the 15 board
int boardSize = 15;
bool showGames = false;

// "h8 i9 g9": columns a.. from the left, rows 1.. from the bottom.
std::optional<std::vector<int>> parseOpening(const std::string& text)
{
    std::istringstream words(text);
    std::vector<int> cells;
    std::string w;
    while (words >> w) {
        if (w.size() < 2 || w[0] < 'a' || w[0] > 'o')
            return std::nullopt;
        const int x = w[0] - 'a', row = std::atoi(w.c_str() + 1);
        if (row < 1 || row > 15)
            return std::nullopt;
        cells.push_back(x + 15 * (15 - row));
    }
    return cells;
}

bool fiveAt(const grid& g, int x, int y)
{
    const int c = g(x, y);
    for (int d = 0; d < 8; d += 2) {
        int run = 1;
        for (int s = 0; s < 2; ++s) {
            const walkstep w = walks[d + s];
            for (int k = 1; k < 5; ++k) {
                const int a = x + k * w.dx, b = y + k * w.dy;
                if (a < 0 || b < 0 || a >= g.size || b >= g.size || g(a, b) != c)
                    break;
                ++run;
            }
        }
        if (run >= 5)
            return true;
    }
    return false;
}

std::string cellName(int x, int y, int size)
{
    return std::string(1, char('a' + x)) + std::to_string(size - y);
}

// One move of player p for colour c: the cell code x + size * y.
int move(const player& p, const grid& g, const position& pos, int c, int stepNo, int seed, brain* b)
{
    if (b) {
        b->say("BOARD");
        for (int y = 0; y < g.size; ++y)
            for (int x = 0; x < g.size; ++x)
                if (g(x, y) != 0)
                    b->say(std::to_string(x) + "," + std::to_string(y) + "," + (g(x, y) == c ? "1" : "2"));
        b->say("DONE");
        int x = -1, y = -1;
        if (std::sscanf(b->answer().c_str(), "%d,%d", &x, &y) != 2 || x < 0 || y < 0 || x >= g.size ||
            y >= g.size)
            return -1;
        return x + g.size * y;
    }
    if (p.level == 0) {
        std::lock_guard<std::mutex> hold(eplayLock);
        pinSecond(std::time_t(seed));
        return eplay(g, c, stepNo);
    }
    return think(pos, c, levelBudget(p.level)).cell;
}

void play(game& gm, const player& a, const player& b, timing& times)
{
    grid g(boardSize);
    position pos(boardSize);
    const int shift = (boardSize - 15) / 2;
    int c = 2, stepNo = 0;
    auto place = [&](int x, int y) {
        g.put(x, y, c);
        pos.make(position::at(x, y), c);
        gm.record += cellName(x, y, boardSize) + " ";
        ++stepNo;
        c = 3 - c;
    };
    for (int code : openings[size_t(gm.opening)])
        place(code % 15 + shift, code / 15 + shift);
    std::optional<brain> brains[2];
    const player* who[2] = {gm.aBlack ? &a : &b, gm.aBlack ? &b : &a};  // [0] black
    for (int k = 0; k < 2; ++k)
        if (!who[k]->command.empty())
            brains[k].emplace(who[k]->command, boardSize);
    // The machine modes' count: the game is drawn when the move count reaches all cells but one.
    const int drawAt = boardSize * boardSize - 1;
    while (true) {
        const int k = c == 2 ? 0 : 1;
        const auto t0 = std::chrono::steady_clock::now();
        const int code = move(*who[k], g, pos, c, stepNo, gm.opening * 2 + gm.aBlack, brains[k] ? &*brains[k] : nullptr);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        {
            std::lock_guard<std::mutex> hold(times.lock);
            times.ms[(who[k] == &a) ? 0 : 1].push_back(ms);
        }
        const int x = code % g.size, y = code / g.size;
        const bool aMoves = who[k] == &a;
        if (code < 0 || code >= g.size * g.size || g(x, y) != 0) {
            gm.result = aMoves ? -1 : 1;  // an illegal move loses
            gm.record += "(illegal)";
            break;
        }
        place(x, y);
        if (fiveAt(g, x, y)) {
            gm.result = aMoves ? 1 : -1;
            break;
        }
        if (stepNo >= drawAt) {
            gm.result = 0;
            break;
        }
    }
    gm.moves = stepNo;
}

std::optional<player> parsePlayer(const std::string& s)
{
    player p;
    p.name = s;
    if (s.starts_with("brain:")) {
        p.command = s.substr(6);
        p.level = -1;
        return p;
    }
    if (s.size() == 1 && s[0] >= '0' && s[0] <= '4') {
        p.level = s[0] - '0';
        p.name = std::string(levelName(p.level)) + " (" + s + ")";
        return p;
    }
    return std::nullopt;
}

double elo(double score) { return -400.0 * std::log10(1.0 / score - 1.0); }

void report(const std::vector<game>& games, const player& a, const player& b, timing& times)
{
    int w = 0, d = 0, l = 0;
    for (const auto& gm : games)
        (gm.result > 0 ? w : gm.result < 0 ? l : d)++;
    const double n = double(games.size());
    const double s = (w + 0.5 * d) / n;
    const double var = (w * (1 - s) * (1 - s) + d * (0.5 - s) * (0.5 - s) + l * s * s) / n;
    const double se = std::sqrt(var / n);
    std::printf("%s vs %s: %d games, +%d =%d -%d, score %.1f%%", a.name.c_str(), b.name.c_str(), int(n), w, d, l,
                100 * s);
    const double lo = std::clamp(s - 1.96 * se, 1e-4, 1 - 1e-4), hi = std::clamp(s + 1.96 * se, 1e-4, 1 - 1e-4);
    const double e = elo(std::clamp(s, 1e-4, 1 - 1e-4));
    if (w == int(n) || l == int(n))
        std::printf(", Elo %s\n", w == int(n) ? "+inf" : "-inf");
    else
        std::printf(", Elo %+.0f ± %.0f\n", e, (elo(hi) - elo(lo)) / 2);
    for (int k = 0; k < 2; ++k) {
        auto& v = times.ms[k];
        if (v.empty())
            continue;
        std::sort(v.begin(), v.end());
        std::printf("  %s: %zu moves, time per move median %.1f ms, worst %.1f ms\n", (k ? b : a).name.c_str(),
                    v.size(), v[v.size() / 2], v.back());
    }
}

int usage()
{
    std::fprintf(stderr, "usage: gomoku-match [--threads N] [--size 15|20] [--games N] [--openings FILE] [--log] A B\n"
                         "  A, B: 0 (入门), 1..4 (初级, 中级, 高级, 大师) or brain:COMMAND\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    int threads = 1, limit = 0;
    std::string openingsFile = GOMOKU_OPENINGS;
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--threads" && i + 1 < argc)
            threads = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--size" && i + 1 < argc)
            boardSize = std::clamp(std::atoi(argv[++i]), 15, 22);
        else if (arg == "--games" && i + 1 < argc)
            limit = std::atoi(argv[++i]);
        else if (arg == "--openings" && i + 1 < argc)
            openingsFile = argv[++i];
        else if (arg == "--log")
            showGames = true;
        else
            names.push_back(arg);
    }
    if (names.size() != 2)
        return usage();
    auto a = parsePlayer(names[0]), b = parsePlayer(names[1]);
    if (!a || !b)
        return usage();
    std::ifstream file(openingsFile);
    std::string text;
    while (std::getline(file, text)) {
        if (text.empty() || text[0] == '#')
            continue;
        auto o = parseOpening(text);
        if (!o) {
            std::fprintf(stderr, "gomoku-match: not an opening: %s\n", text.c_str());
            return 1;
        }
        openings.push_back(*o);
    }
    if (openings.empty()) {
        std::fprintf(stderr, "gomoku-match: no openings in %s\n", openingsFile.c_str());
        return 1;
    }
    signal(SIGPIPE, SIG_IGN);
    std::vector<game> games;
    for (int o = 0; o < int(openings.size()); ++o)
        for (bool aBlack : {true, false})
            games.push_back({o, aBlack, 0, 0, {}});
    if (limit > 0 && limit < int(games.size()))
        games.resize(size_t(limit));
    timing times;
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            for (size_t k; (k = next++) < games.size();)
                play(games[k], *a, *b, times);
        });
    for (auto& t : pool)
        t.join();
    if (showGames)
        for (const auto& gm : games)
            std::printf("%3d %s %+d %s\n", gm.opening, gm.aBlack ? "A black" : "B black", gm.result, gm.record.c_str());
    report(games, *a, *b, times);
    return 0;
}
