/*
 * Builds the bordered board copy that walks run over, and tells when it is full.
 */
#include "chooser/grid.h"

#include <cstring>

grid::grid(int size) : size(size)
{
    // All border first; each x then clears `size` adjacent cells, y being the inner index.
    std::memset(cell, edge, sizeof cell);
    for (int x = 0; x < size; ++x)
        std::memset(cell + at(x, 0), 0, size);
}

grid::grid() : grid(15)
{
    for (int x = 0; x < 15; ++x)
        for (int y = 0; y < 15; ++y)
            cell[at(x, y)] = static_cast<int8_t>(chessBord[x][y]);
}

bool grid::full() const
{
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            if (cell[at(x, y)] == 0)
                return false;
    return true;
}
