#include "chooser/eplay.h"

#include "chooser/forced.h"
#include "chooser/scored.h"
#include "chooser/table.h"
#include "core/state.h"

int eplay(int playe)
{
    if (stonesOnBoard() == 225)
        return -1;
    // Black's first move of a game is the centre, whatever the board.
    if (step == 0 && playe == 2)
        return 112;
    const int op = playe == 1 ? 2 : 1;
    const grid g;
    // Win first, then block a five, then threes; then the scored stages, each tried only when
    // the one before found no candidate. Every stage starts from an empty candidate table.
    int cell = -1;
    const auto found = [&cell, &g](auto stage, auto... colour) {
        clearai();
        cell = stage(g, colour...);
        return cell >= 0;
    };
    if (found(fiveMove, playe) || found(fiveMove, op) || found(threeMove, playe) ||
        found(threeMove, op) || found(closedThrees, op) || found(ownRuns, playe) ||
        found(openSpace))
        return cell;
    return lastFallback(g);
}
