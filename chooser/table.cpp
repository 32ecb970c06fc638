/*
 * Holds the shared candidate table; clearai wipes the previous stage's scores.
 */
#include "chooser/table.h"

eplayer ai[22 * 22];
eplayer ait;

void clearai()
{
    for (auto& entry : ai)
        entry = {-1, -1, 0};
    ait = {-1, -1, 0};
}
