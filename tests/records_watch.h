// What the records tell the player and give the system to store, watched by a test while a
// telling or a storing lives.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "core/records.h"

// What the player is told, in place of the game's message box.
inline std::vector<std::string> told;
struct telling {
    telling()
    {
        told.clear();
        recordTell = [](const std::string& text) { told.push_back(text); };
    }
    ~telling() { recordTell = nullptr; }
};

// The changes given to the store, each as its files.
inline std::vector<std::vector<std::string>> changes;
struct storing {
    storing()
    {
        changes.clear();
        recordChanged = [](const std::vector<std::filesystem::path>& paths) {
            changes.emplace_back();
            for (const std::filesystem::path& path : paths)
                changes.back().push_back(path.generic_string());
        };
    }
    ~storing() { recordChanged = nullptr; }
};
