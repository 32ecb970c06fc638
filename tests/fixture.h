// Small helpers shared by the tests.
#pragma once
#include <string_view>

#include "core/state.h"

// Sets chessBord from a picture of 15 lines of 15 cells, line = y, character = x:
// '.' empty, 'X' black, 'O' white. Line breaks and spaces are skipped.
inline void setBoard(std::string_view picture)
{
    int i = 0;
    for (char c : picture) {
        if (c == '\n' || c == ' ')
            continue;
        if (i == 225)
            break;
        chessBord[i % 15][i / 15] = c == 'X' ? 2 : c == 'O' ? 1 : 0;
        ++i;
    }
}
