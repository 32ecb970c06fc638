#include "chooser/grid.h"

grid::grid()
{
    for (int8_t& c : cell)
        c = edge;
    for (int x = 0; x < 15; ++x)
        for (int y = 0; y < 15; ++y)
            cell[at(x, y)] = static_cast<int8_t>(chessBord[x][y]);
}
