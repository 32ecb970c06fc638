#include "chooser/candidates.h"

#include "chooser/choose.h"
#include "chooser/table.h"

int selectBest()
{
    ait = ai[0];
    // Entry 0 is compared with itself too: every tie, cleared entries included, makes a draw.
    for (const eplayer& entry : ai) {
        if (entry.score < ait.score)
            continue;
        if (entry.score > ait.score)
            ait = entry;
        if (entry.score == ait.score && choose(0, 1) == 1)
            ait = entry;
    }
    if (ait.score < 1)
        return -1;
    return ait.px + 15 * ait.py;
}
