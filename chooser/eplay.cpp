#include "chooser/eplay.h"

#include "chooser/forced.h"
#include "chooser/scored.h"
#include "chooser/table.h"
#include "core/state.h"

int eplay(const grid& g, int playe, int step)
{
    if (g.full())
        return -1;
    // Black's first move of a game is the centre, whatever the board.
    if (step == 0 && playe == 2)
        return g.size / 2 + g.size * (g.size / 2);
    const int op = playe == 1 ? 2 : 1;
    // Win first, then block a five, then threes; then the scored stages, each tried only when
    // the one before found no candidate and each from an empty candidate table.
    int cell = -1;
    const auto found = [&cell](int c) {
        cell = c;
        return c >= 0;
    };
    const auto scored = [&cell](auto stage) {
        clearai();
        cell = stage();
        return cell >= 0;
    };
    const stones all(g);
    if (found(fiveMove(g, all, playe)) || found(fiveMove(g, all, op)) ||
        found(threeMove(g, all, playe)) || found(threeMove(g, all, op)) ||
        scored([&] { return closedThrees(g, all, op); }) ||
        scored([&] { return ownRuns(g, all, playe); }) || scored([&] { return openSpace(g); }))
        return cell;
    return lastFallback(g);
}

int eplay(int playe)
{
    return eplay(grid(), playe, step);
}
