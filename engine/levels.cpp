#include "engine/levels.h"

// The lower levels err as a person does: they read less far, and among the root moves whose
// score lies within a margin of the best they play the one the position's key picks, so a
// replay repeats. A five of their own, the block of a four and a forced win are found before
// that choice, and a move that loses by force is never in it.
// Nodes set each level's strength the same on every machine; the time only caps it, with the
// margin that 大师 answers within a second on one core.
budget levelBudget(int level)
{
    budget b;
    switch (level) {
    case 1: b.nodes = 1000, b.ms = 200, b.tableMiB = 4, b.margin = 400, b.pickFrom = 6; break;
    case 2: b.nodes = 20000, b.ms = 300, b.tableMiB = 8, b.margin = 100, b.pickFrom = 4; break;
    case 3: b.nodes = 60000, b.ms = 400, b.tableMiB = 16, b.margin = 20, b.pickFrom = 2; break;
    default: b.nodes = 500000, b.ms = 800, b.tableMiB = 16; break;
    }
    return b;
}

const char* levelName(int level)
{
    static const char* const names[] = {"入门", "初级", "中级", "高级", "大师"};
    return names[level < 0 ? 0 : level > levels ? levels : level];
}
