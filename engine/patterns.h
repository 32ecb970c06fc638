// Line patterns: what a stone on an empty cell would make along one line, read from the four
// cells on each side of it, and what the four lines together make of the cell.
#pragma once
#include <cstdint>

// What a stone placed here makes along one line, weakest first. A "four" has one cell left
// that makes five through this stone, an open four two or more; an open three can become an
// open four with one more stone, a three only a four; the same one level lower for the twos.
enum kind : uint8_t { none, one, two, openTwo, three, openThree, four, openFour, five };

// The eight neighbours of a cell along a line, two bits each (0 empty, 1 white, 2 black,
// 3 off the board), offsets -4..-1 in bits 0..7 and +1..+4 in bits 8..15.
inline int slotOf(int offset) { return offset < 0 ? 4 + offset : 3 + offset; }

// The kind for stone code c (1 or 2) of a cell whose line neighbours are `key`.
extern const uint8_t* const kindTable[3];
inline kind kindOf(uint16_t key, int c) { return kind(kindTable[c][key]); }

// What a stone here makes of the four lines together, weakest first: an open three, two of
// them, a four, a four with an open three, an open four or two fours (a win unless the
// opponent has a five to make), a five.
enum threat : uint8_t { quiet, makesThree, threeThree, makesFour, fourThree, fourFour, makesFive };
threat threatOf(const kind k[4]);
// The same from the sum of kindCount over the four lines, as the board keeps it.
extern const uint16_t kindCount[9];
extern const uint8_t* const threatTable;
inline threat threatOfCounts(int sum) { return threat(threatTable[sum]); }
