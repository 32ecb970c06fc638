// The machine's levels on the game screens: 入门 is the game's own player, called in the frame;
// 初级 to 大师 are the engine's, which thinks on a thread of its own while the frames go on.
#pragma once
#include <optional>
#include <string>

#include "engine/think.h"

// The level of the machine playing each colour (1 white, 2 black): 0 入门 to 4 大师, set for
// each game screen as it opens (levelsFor) and by the menu's 难度.
extern int machineLevel[3];

// The levels of the screen of `mode` ("pve" or "eve") as it opens (keptlevels.cpp): the player's
// kept settings (core/settings.h: 人机对战's level, 机机对战's black and white), but for a colour
// the run named (the command line, the page's address), which keeps its level for the whole run,
// or the level the menu gave it since.
void levelsFor(const char* mode);
// A colour's level named for the run (1 white, 2 black), by readLevels; and none named, as a
// reading of the command line starts.
void nameLevel(int side, int level);
void forgetNamedLevels();

// Reads --level, --black and --white from the command line into machineLevel, for this run alone
// (never kept in the settings), and the developer's --think-ms N (every level searches N ms,
// however many nodes: a real window's tests see the machine think); false, with the fault on standard error, for a value that names no level or no
// number, or an option without its value.
// `rest` gets the first other argument (a game to open), if any.
bool readLevels(int argc, char** argv, std::optional<std::string>& rest);

// The engine's move for `side` at `level` (1 to 4) on the board as it stands: the first call
// starts a search on a copy of chessBord, and every call after it says whether the search has
// ended, with its cell code in `cell` (-1 when no cell is empty). The empty board's answer is the
// centre, at once, as the game's own player opens, so that every record starts there.
bool answer(int side, int level, int& cell);
// Whether this build has the engine: without it (the page, for now) only 入门 plays, and no hint
// can be asked.
bool engineHere();
// True while a search runs or its answer has not been taken.
bool thinking();
// Ends the search, if one runs, and forgets its answer: a new game, a replay, the screen left.
void dropThinking();

// For the tests: every level's budget, or the levels' own again with nullopt; and a search that
// keeps its answer until released (or dropped), so that a test sees the frames of a long search.
void thinkingBudget(std::optional<budget> b);
void holdAnswers(bool on);
