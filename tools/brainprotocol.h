// The Gomocup brain protocol as the brains speak it: START, BEGIN, TURN, BOARD … DONE, TAKEBACK,
// RESTART, INFO, ABOUT and END, with every input line bounded, on square boards of 5 to 22.
#pragma once
#include <string>
#include <string_view>

#include "chooser/grid.h"

struct brainHooks {
    std::string about;  // the answer to ABOUT
    // Our move for stone code `me` on `board` (a continuous-game mark stands as an opponent's
    // stone) after `moves` stones: a cell code x + size * y, -1 when no cell is empty.
    int (*choose)(const grid& board, int me, int moves);
    // Every INFO but the rule, as key and value; may be empty.
    void (*info)(std::string_view key, std::string_view value) = nullptr;
};

// Talks on standard input and output until END or the end of the input; main's exit status.
int runBrain(const brainHooks& hooks);
