// The player's settings: the comforts of the menu and the machine's levels, kept between runs in a
// small text file of their own (never a record's). Every default is the game as it has always been.
#pragma once
#include <filesystem>
#include <string>

// The machine's last level, 大师 (engine/levels.h's `levels`): a kept level above it is nonsense.
constexpr int topLevel = 4;

struct settingsT {
    bool lastMove = false;     // 最后一手: a mark on the last stone placed
    bool coordinates = false;  // 坐标: a to o and 1 to 15 beside the board
    bool moveNumbers = false;  // 手数: every stone numbered during play
    bool speech = false;       // 朗读: speak with no screen reader running
    int level = 0;             // 难度 against the machine: 0 入门 to 4 大师
    int blackLevel = 0;        // 机机对战's black and white
    int whiteLevel = 0;
    bool operator==(const settingsT&) const = default;
};
extern settingsT settings;

// Where they are kept and how the player hears of them, set by the caller, who knows the system,
// before loadSettings:
// the player's configuration folder, which holds settings.txt; empty where the system names none
// (then the settings are the defaults, and a change is not kept);
extern std::filesystem::path settingsFolder;
// the game's box for a fault (UTF-8, Chinese): once at start when the file cannot be read or holds
// nonsense, once for the first change that cannot be kept. Null: standard error alone says it;
extern void (*settingsTell)(const std::string& text);
// given the file a change has just written, where the system keeps it elsewhere as well (a
// browser's storage): 0, or an errno value when it could not be kept there. Null: the file is all.
extern int (*settingsStored)(const std::filesystem::path& file);

// The file: "name=value" lines (0 off, 1 on; a level 0 to topLevel), "#" comment lines and blank
// lines, in UTF-8, at most settingsBytes. A name this game does not know is a newer game's: it is
// kept as it is when the file is written again.
constexpr long settingsBytes = 4096;

// Reads the player's settings once at start. Any fault gives the defaults and is said once: a
// file that cannot be read (a folder or a link in its place), is larger than settingsBytes or
// holds a line that is none of the above; a known name with a value out of its range gives that
// one setting's default. A missing file or folder is no fault: nothing was kept yet.
void loadSettings();
// Writes them after a change: the whole new file beside the old one, then put in its place, so
// that a failure at any point keeps the old file whole; the folder is made when missing; a link
// in the file's place is replaced, never written through. A failure is told once a run.
void saveSettings();
