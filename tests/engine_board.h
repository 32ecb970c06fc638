// A board for the engine's tests, drawn as lines of '.XO#' (line = y, character = x; X black,
// O white, # a cell nobody may play), of any size up to 22.
#pragma once
#include <string_view>
#include <vector>

#include "engine/position.h"

inline position drawn(std::string_view picture, int size = 15)
{
    position p(size);
    int i = 0;
    for (char c : picture) {
        if (c == '\n' || c == ' ')
            continue;
        const int x = i % size, y = i / size;
        if (c == 'X' || c == 'O')
            p.make(position::at(x, y), c == 'X' ? 2 : 1);
        else if (c == '#')
            p.block(position::at(x, y));
        ++i;
    }
    return p;
}

// Whether the stone just made at i lies in five or more of its own.
inline bool fiveThrough(const position& p, int i)
{
    const int c = p.cell[i];
    for (int stride : position::strides) {
        int run = 1;
        for (int s : {stride, -stride})
            for (int j = i + s; p.cell[j] == c; j += s)
                ++run;
        if (run >= 5)
            return true;
    }
    return false;
}

// Cell codes x + size * y of a list of (x, y).
inline std::vector<int> codes(std::initializer_list<std::pair<int, int>> cells, int size = 15)
{
    std::vector<int> out;
    for (auto [x, y] : cells)
        out.push_back(x + size * y);
    return out;
}
