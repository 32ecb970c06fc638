// Threat-space search for a forced win: a chain of fours (VCF), or of threes and fours (VCT),
// after Allis, van den Herik and Huntjens (1993) and Allis (1994). The attacker plays only
// threats; the defender answers each with every reply that could refute it, its own fours
// among them.
#pragma once
#include <functional>
#include <vector>

#include "engine/position.h"

struct threatBudget {
    long nodes;     // positions the search may visit before it gives up
    int depth;      // attacker's moves at most
    bool threes;    // VCT: threes as well as fours
    std::function<bool()> over;  // asked now and then: true ends the search (time, a stop)
};

// Whether colour c, to move on p, wins by force; on success `proof` holds the line of moves
// (board indices, attacker first, alternating) that ends with the attacker's five. p is the
// same again afterwards. `visited` counts the positions seen.
bool forcedWin(position& p, int c, const threatBudget& b, std::vector<int>& proof, long& visited);

// The empty cells where colour c has at least threat t, strongest first.
void threatCells(const position& p, int c, threat t, std::vector<int>& out);
