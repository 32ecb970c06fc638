#include "engine/think.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>

#include "engine/threats.h"

namespace {

using clock = std::chrono::steady_clock;

struct entry {
    uint64_t key;
    int32_t score;
    int16_t move;
    int8_t depth;
    uint8_t bound;  // 1 exact, 2 at least (a cut), 3 at most
};

// One table kept from a search to the next: a game asks for search after search, and a table
// made anew for each left the allocator's heaps holding two of them at times (a desktop game at
// 大师 peaked at 65 MB). It is wiped before it is used again: no search sees another's entries.
std::mutex keptLock;
std::vector<entry> kept;

constexpr int maxPly = 96;
constexpr int width = 14;      // the candidates searched at an unforced node
constexpr int rootWidth = 24;

struct searcher {
    position p;
    const budget& b;
    const std::atomic<bool>* stop;
    clock::time_point deadline;
    long nodes = 0;
    bool aborted = false;
    std::vector<entry> table;
    uint64_t mask = 0;
    int killers[maxPly][2] = {};
    int history[3][position::cells] = {};

    searcher(const position& board, const budget& budget, const std::atomic<bool>* s)
        : p(board), b(budget), stop(s)
    {
        deadline = clock::now() + std::chrono::milliseconds(b.ms);
    }

    ~searcher()
    {
        if (table.empty())
            return;
        std::lock_guard lock(keptLock);
        kept.swap(table);  // the one kept before goes with this searcher
    }

    // The table, once the answer is known to need a search.
    void allocate()
    {
        size_t n = 1;
        const size_t bytes = size_t(std::clamp(b.tableMiB, 1, maxTableMiB)) << 20;
        while (n * 2 * sizeof(entry) <= bytes)
            n *= 2;
        {
            std::lock_guard lock(keptLock);
            if (kept.size() == n)
                table.swap(kept);
        }
        if (table.size() == n)
            std::fill(table.begin(), table.end(), entry{});
        else
            table.assign(n, entry{});
        mask = n - 1;
    }

    // One more position, if the budget has room for it; the clock and the stop flag are read
    // every 256 positions.
    bool visit()
    {
        if (aborted || (b.nodes > 0 && nodes >= b.nodes))
            return aborted = true;
        ++nodes;
        return (nodes & 255) == 0 && spent();
    }

    // The clock and the stop flag.
    bool spent()
    {
        if (!aborted && ((stop && stop->load(std::memory_order_relaxed)) ||
                         (b.ms > 0 && clock::now() >= deadline)))
            aborted = true;
        return aborted;
    }

    // The candidates for colour c, best first. A five of our own, alone; when the opponent has
    // a five to make, only its block; when it threatens a win next move (an open three), only the defences and our own
    // fours; otherwise the most promising cells near the stones.
    void candidates(int c, int ply, int ttMove, int limit, std::vector<int>& out)
    {
        const int o = 3 - c;
        out.clear();
        if (p.has(c, makesFive)) {
            threatCells(p, c, makesFive, out);
            out.resize(1);
            return;
        }
        if (p.has(o, makesFive)) {
            threatCells(p, o, makesFive, out);
            out.resize(1);
            return;
        }
        const bool forced = p.has(o, fourFour);
        std::vector<std::pair<int, int>> scored;
        for (int y = 0; y < p.size; ++y)
            for (int x = 0; x < p.size; ++x) {
                const int i = position::at(x, y);
                if (p.cell[i] != 0)
                    continue;
                const threat mine = p.threatAt(i, c), theirs = p.threatAt(i, o);
                if (forced && mine < makesFour && theirs < makesFour)
                    continue;
                const int v = p.valueAt(i, c) + p.valueAt(i, o) * 4 / 5;
                if (v == 0)
                    continue;
                int order = v + history[c][i] / 64;
                if (i == ttMove)
                    order += 1 << 28;
                else if (i == killers[ply][0])
                    order += 1 << 20;
                else if (i == killers[ply][1])
                    order += 1 << 19;
                scored.push_back({-order, i});
            }
        if (!forced && int(scored.size()) > limit) {
            std::partial_sort(scored.begin(), scored.begin() + limit, scored.end());
            scored.resize(size_t(limit));
        } else {
            std::sort(scored.begin(), scored.end());
        }
        for (auto& s : scored)
            out.push_back(s.second);
        if (out.empty())  // nothing near any stone: any empty cell
            for (int y = 0; y < p.size && out.empty(); ++y)
                for (int x = 0; x < p.size && out.empty(); ++x)
                    if (p.cell[position::at(x, y)] == 0)
                        out.push_back(position::at(x, y));
    }

    int search(int c, int depth, int alpha, int beta, int ply)
    {
        if (visit())
            return 0;
        const int o = 3 - c;
        if (p.has(c, makesFive))
            return winScore - ply - 1;
        if (p.empties == 0)
            return 0;
        if (p.counts[o][makesFive] >= 2)
            return -(winScore - ply - 2);
        const bool mustBlock = p.has(o, makesFive);
        if (!mustBlock && p.has(c, fourFour))
            return winScore - ply - 3;
        if (ply >= maxPly - 1)
            return p.eval(c);
        // A block of a four costs no depth, so chains of fours are read to their end.
        if (depth <= 0 && !mustBlock)
            return quiesce(c, alpha, beta, ply, 6);

        entry& e = table[p.hash & mask];
        int ttMove = -1;
        if (e.key == (p.hash ^ uint64_t(c))) {
            ttMove = e.move;
            if (e.depth >= depth) {
                const int s = fromTable(e.score, ply);
                if (e.bound == 1 || (e.bound == 2 && s >= beta) || (e.bound == 3 && s <= alpha))
                    return s;
            }
        }
        std::vector<int> moves;
        candidates(c, ply, ttMove, width, moves);
        const int next = mustBlock ? depth : depth - 1;
        int best = -winScore, bestMove = moves[0];
        const int alpha0 = alpha;
        for (size_t k = 0; k < moves.size(); ++k) {
            const int m = moves[k];
            p.make(m, c);
            int s;
            if (k == 0) {
                s = -search(o, next, -beta, -alpha, ply + 1);
            } else {
                s = -search(o, next, -alpha - 1, -alpha, ply + 1);
                if (s > alpha && s < beta)
                    s = -search(o, next, -beta, -alpha, ply + 1);
            }
            p.unmake();
            if (aborted)
                return 0;
            if (s > best) {
                best = s, bestMove = m;
                if (s > alpha)
                    alpha = s;
                if (alpha >= beta) {
                    if (killers[ply][0] != m)
                        killers[ply][1] = killers[ply][0], killers[ply][0] = m;
                    history[c][m] += depth * depth;
                    break;
                }
            }
        }
        e = entry{p.hash ^ uint64_t(c), toTable(best, ply), int16_t(bestMove), int8_t(std::max(depth, 0)),
                  uint8_t(best >= beta ? 2 : best > alpha0 ? 1 : 3)};
        return best;
    }

    // At the horizon: the static evaluation, or better, a chain of our fours, each answered by
    // its one block.
    int quiesce(int c, int alpha, int beta, int ply, int left)
    {
        if (visit())
            return 0;
        const int o = 3 - c;
        if (p.has(c, makesFive))
            return winScore - ply - 1;
        if (p.has(o, makesFive))
            return search(c, 0, alpha, beta, ply);
        const int stand = p.eval(c);
        if (stand >= beta || left == 0 || p.has(o, fourFour) || ply >= maxPly - 4)
            return stand;
        alpha = std::max(alpha, stand);
        std::vector<int> fours, block;
        threatCells(p, c, makesFour, fours);
        if (fours.size() > 8)
            fours.resize(8);
        for (int m : fours) {
            p.make(m, c);
            threatCells(p, c, makesFive, block);
            int s;
            if (block.size() >= 2) {
                s = winScore - ply - 3;
            } else {
                p.make(block[0], o);
                s = quiesce(c, alpha, beta, ply + 2, left - 1);
                p.unmake();
            }
            p.unmake();
            if (aborted)
                return 0;
            if (s > alpha)
                alpha = s;
            if (alpha >= beta)
                break;
        }
        return alpha;
    }

    static int toTable(int s, int ply) { return s > wonBeyond ? s + ply : s < -wonBeyond ? s - ply : s; }
    static int fromTable(int s, int ply) { return s > wonBeyond ? s - ply : s < -wonBeyond ? s + ply : s; }
};

}  // namespace

thought think(const position& board, int side, const budget& b, const std::atomic<bool>* stop)
{
    thought t;
    // Searched on the heap: a table and a board too large for a worker thread's stack.
    auto s = std::make_unique<searcher>(board, b, stop);
    position& p = s->p;
    if (p.empties == 0)
        return t;
    const int o = 3 - side;
    std::vector<int> moves;
    s->candidates(side, 0, -1, rootWidth, moves);
    t.cell = p.code(moves[0]);  // the safe default: a five, a block, or the best-looking cell
    if (p.stones == 0) {
        t.cell = p.code(position::at(p.size / 2, p.size / 2));
        return t;
    }
    if (p.has(side, makesFive) || p.has(o, makesFive) || moves.size() == 1)
        return t;

    // A forced win by fours, then by threes and fours, each in a share of the nodes.
    const long share = b.nodes > 0 ? b.nodes / 8 : 200000;
    for (bool threes : {false, true}) {
        if (threes && p.has(o, fourFour))
            break;  // our threes come too late against their open three
        long visited = 0;
        std::vector<int> proof;
        const long room = b.nodes > 0 ? std::min(threes ? share : share / 2, b.nodes - s->nodes) : share;
        const threatBudget tb{room, threes ? 8 : 20, threes, [&] { return s->spent(); }};
        if (forcedWin(p, side, tb, proof, visited)) {
            s->nodes += visited;
            for (int m : proof)
                t.proof.push_back(p.code(m));
            t.cell = t.proof[0];
            t.score = winScore - int(proof.size());
            t.nodes = s->nodes;
            return t;
        }
        s->nodes += visited;
    }

    // Iterative deepening at the root, each root move's score exact down to best - margin.
    s->allocate();
    std::vector<int> scores(moves.size());
    std::vector<int> done = moves, doneScores;
    for (int depth = 1; depth <= b.maxDepth; ++depth) {
        int best = -winScore;
        for (size_t k = 0; k < moves.size(); ++k) {
            p.make(moves[k], side);
            int sc;
            if (k == 0) {
                sc = -s->search(o, depth - 1, -winScore, winScore, 1);
            } else {
                const int a = best - b.margin;
                sc = -s->search(o, depth - 1, -a - 1, -a, 1);
                if (sc > a)
                    sc = -s->search(o, depth - 1, -winScore, -a, 1);
            }
            p.unmake();
            if (s->aborted)
                break;
            scores[k] = sc;
            best = std::max(best, sc);
        }
        if (s->aborted)
            break;
        // The best first for the next iteration; the order is stable, so ties keep their rank.
        std::vector<size_t> order(moves.size());
        for (size_t k = 0; k < order.size(); ++k)
            order[k] = k;
        std::stable_sort(order.begin(), order.end(), [&](size_t l, size_t r) { return scores[l] > scores[r]; });
        std::vector<int> m2, s2;
        for (size_t k : order)
            m2.push_back(moves[k]), s2.push_back(scores[k]);
        moves = m2, scores = s2;
        done = moves, doneScores = scores;
        t.depth = depth;
        if (best > wonBeyond || best < -wonBeyond)
            break;  // the end is in sight: deeper reading changes nothing
    }
    t.nodes = s->nodes;
    if (doneScores.empty())
        return t;  // not even the first depth: the safe default
    t.cell = p.code(done[0]);
    t.score = doneScores[0];
    // The levels: a move within the margin of the best, never a lost one nor one that gives up
    // a win, picked by the position's key, so the same position gets the same move.
    if (b.margin > 0 && b.pickFrom > 1 && doneScores[0] < wonBeyond) {
        size_t n = 1;
        // Strictly above best - margin: a move at that bound may have failed low, its score a bound.
        while (n < done.size() && int(n) < b.pickFrom && doneScores[n] > doneScores[0] - b.margin &&
               doneScores[n] > -wonBeyond)
            ++n;
        const size_t k = size_t((p.hash * 0x9e3779b97f4a7c15ull) >> 40) % n;
        t.cell = p.code(done[k]);
        t.score = doneScores[k];
    }
    return t;
}
