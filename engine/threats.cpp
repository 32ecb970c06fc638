#include "engine/threats.h"

#include <algorithm>

namespace {

struct solver {
    position& p;
    const threatBudget& b;
    long& visited;
    std::vector<int> line;  // the moves of the branch being searched

    bool out()
    {
        if (visited >= b.nodes || ((visited & 255) == 0 && b.over && b.over()))
            return true;
        ++visited;
        return false;
    }

    // Attacker a to move with `depth` threats left.
    bool attack(int a, int depth)
    {
        const int d = 3 - a;
        if (p.has(a, makesFive)) {
            std::vector<int> c;
            threatCells(p, a, makesFive, c);
            line.push_back(c[0]);
            return true;
        }
        if (depth == 0 || out())
            return false;
        std::vector<int> moves;
        if (p.has(d, makesFive)) {
            // The defender's four must be blocked; the block goes on only if it is a threat.
            std::vector<int> blocks;
            threatCells(p, d, makesFive, blocks);
            if (blocks.size() > 1)
                return false;
            const threat t = p.threatAt(blocks[0], a);
            if (t < (b.threes ? makesThree : makesFour))
                return false;
            moves = blocks;
        } else {
            threatCells(p, a, b.threes ? makesThree : makesFour, moves);
        }
        for (int m : moves) {
            // A three is no threat while the defender has a four of his own to play first.
            if (p.threatAt(m, a) < makesFour && p.has(d, makesFour))
                continue;
            p.make(m, a);
            line.push_back(m);
            const bool won = defend(a, depth - 1);
            p.unmake();
            if (won)
                return true;
            line.pop_back();
            if (visited >= b.nodes)
                return false;
        }
        return false;
    }

    // The defender of attacker a to move, just after a's threat.
    bool defend(int a, int depth)
    {
        const int d = 3 - a;
        if (p.has(d, makesFive))
            return false;
        std::vector<int> replies;
        if (p.has(a, makesFive)) {
            threatCells(p, a, makesFive, replies);
            if (replies.size() > 1) {  // two fives to make: one block leaves the other
                line.push_back(replies[0]);
                line.push_back(replies[1]);
                return true;
            }
        } else if (p.has(a, fourFour)) {
            // An open three: blocked on a cell that would give the attacker a four, or answered
            // by a four of the defender's own.
            threatCells(p, a, makesFour, replies);
            std::vector<int> counters;
            threatCells(p, d, makesFour, counters);
            for (int c : counters)
                if (std::find(replies.begin(), replies.end(), c) == replies.end())
                    replies.push_back(c);
        } else {
            return false;  // no threat: the defender is free
        }
        const size_t mark = line.size();
        std::vector<int> best;
        for (int r : replies) {
            p.make(r, d);
            line.push_back(r);
            const bool won = attack(a, depth);
            p.unmake();
            if (!won) {
                line.resize(mark);
                return false;
            }
            if (best.empty())
                best.assign(line.begin() + long(mark), line.end());
            line.resize(mark);
        }
        line.insert(line.end(), best.begin(), best.end());
        return true;
    }
};

}  // namespace

void threatCells(const position& p, int c, threat t, std::vector<int>& out)
{
    out.clear();
    std::vector<std::pair<int, int>> found;
    for (int y = 0; y < p.size; ++y)
        for (int x = 0; x < p.size; ++x) {
            const int i = position::at(x, y);
            if (p.cell[i] != 0)
                continue;
            const threat h = p.threatAt(i, c);
            if (h >= t)
                found.push_back({-(int(h) * 4096 + p.valueAt(i, c)), i});
        }
    std::sort(found.begin(), found.end());
    for (auto& f : found)
        out.push_back(f.second);
}

bool forcedWin(position& p, int c, const threatBudget& b, std::vector<int>& proof, long& visited)
{
    solver s{p, b, visited, {}};
    proof.clear();
    if (!s.attack(c, b.depth))
        return false;
    proof = s.line;
    return true;
}
