// Where this copy of the game keeps its records, and what the player is told of it. One copy
// keeps a records folder: two copies writing one folder would mix their games line by line.
// Chosen once before the first screen; the player hears of it at the first record. The folder's
// lock is core's own (files.h); what only the system knows comes from the caller.
#pragma once
#include <filesystem>
#include <string>

struct recordSystem {
    // The system holds the records for this copy already (a browser's tab): no folder is locked.
    // Else the records' folder is locked on the disk (core/files.h), and another copy's lock
    // ends this one.
    bool heldAlready;
    std::filesystem::path (*playerFolder)();  // the player's own data folder; empty when none
    void (*notice)(const std::string& text);  // a message box that waits until it is closed
};

// The working folder's txt/, else the player's own data folder's, else none (the game plays on
// and says so at the first record). Where another copy keeps them already, says so and ends the
// program.
void keepRecords(const recordSystem& system);

// Before a new game's record: when the folder kept has been deleted since, takes it again, or,
// when another copy has taken it meanwhile, writes nothing more and says so once.
void checkRecords();
