#include "chooser/candidates.h"

#include "chooser/choose.h"
#include "chooser/table.h"

int selectBest(int cells)
{
    // Every entry that ties with the best makes the same draw within one second, so the scan
    // ends on the first of the best entries on a low draw and on the last on a high one: one draw
    // between the two says which.
    int first = 0, last = 0;
    for (int i = 1; i < cells; ++i) {
        if (ai[i].score > ai[first].score)
            first = last = i;
        else if (ai[i].score == ai[first].score)
            last = i;
    }
    const int best = choose(first, last);
    ait = ai[best];
    return ait.score < 1 ? -1 : best;
}
