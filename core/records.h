// Each mode keeps its last three games in txt/<mode>/1.txt (newest) to 3.txt, one line per move:
// "%d %d %d %d\n" = move number, x, y, game state after the move.
#pragma once
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

struct recordline {
    int ste, x, y, win;
};

// Where the records are kept, chosen once at start by the one copy of the game that keeps them:
// the folder that holds txt/, or empty for the working folder. Kept as the system names it
// (UTF-16 on Windows) down to every open, so that a user name in any script can be written.
extern std::filesystem::path recordFolder;
// Why no folder could take the records (an errno value), or 0: with a reason the game plays on
// and every record is lost, said on standard error with that reason.
extern int recordFault;
// Tells the player, at the first record of the run, where the records went when that is not
// the folder the player expects; called once and then cleared.
extern void (*recordNote)();
// Tells the player (UTF-8, Chinese) that a game is not being recorded and why: once for each game
// that loses its record, at its start or at the line that fails. Null: only standard error says it.
extern void (*recordTell)(const std::string& text);
// Given the record files a change has just written: a new game's three at once, a move's file 1,
// a take-back's 1, or its three when it undid a start.
// A system whose files wait in memory stores them then, the three as one change. Null: nothing.
extern void (*recordChanged)(const std::vector<std::filesystem::path>& paths);

// Whether this copy still holds the records' folder it writes (core/keeper.h), asked before each
// line of a game: a folder deleted under the game may hold another copy's games by then. Null:
// held.
extern bool (*recordHeld)();

// The most a record can hold: 225 moves at their longest ("225 14 14 3" and CR LF) after a
// byte-order mark. Nothing past it is read.
constexpr long recordBytes = 3 + 225 * 13;

// mode is "pvp", "pve" or "eve"; n is 1, 2 or 3.
std::filesystem::path recordPath(const char* mode, int n);

// A new game: its lines are written to a new file first; once they are safely there, 3 is
// put aside (a hidden file in the mode's folder, until the next game's start), 2 becomes 3, 1
// becomes 2 and the new file becomes 1. The mode's folder is made when it is missing. When any step of this fails the older records stay where they were and the new
// game has no record: its later moves are written nowhere, never into the game before it.
// Standard error says so once per game. No link is followed: a link at txt or at the mode's
// folder is refused, a link in a record's place is replaced or moved as a name, never written
// through.
void startRecord(const char* mode, std::initializer_list<recordline> lines);
// A later move of the game, appended to 1 when the game has a record and 1 is still the file
// its start made, under this copy's hold. A line that cannot be written ends the game's record
// there: the moves after it are not written either.
void appendRecord(const char* mode, const recordline& line);
// 悔棋: the game in play has `moves` moves now, and its record holds what it would hold had the
// moves after them never been played. Lines are taken off by a new file with the lines left,
// renamed over 1; a game taken back to before its start undoes the start's renames (1 goes, 2
// becomes 1, 3 becomes 2 and the game put aside becomes 3 again). When a step cannot be made
// every kept game stays as it was, the player is told, and the game's record ends there; a start
// left undone is undone by the mode's next start, before anything else moves. A game with no
// record of its own writes nothing.
void takeBackRecord(const char* mode, int moves);
// A new game (clearstate): that the game before it had no record keeps none of its moves out,
// and its file is no longer the one the moves go to.
void forgetLostRecords();

// Opens record n of the mode for reading; null when it is missing, not a plain file or reached
// through a link.
FILE* openRecord(const char* mode, int n);

// Reads a record onto the board and the label table and leaves the last whole group's fields in
// ste, xx, yy and winner, from no more than recordBytes of the stream. A null fp reads nothing. A UTF-8 byte-order mark at the start is
// skipped; a last group of fewer than four numbers is left out. Groups with a field off the board
// or a move number outside the label table change neither; a number that is not a 32-bit integer
// ends the reading like text that is not a number.
void readRecord(FILE* fp);
