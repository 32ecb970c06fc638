// The player's settings: the comforts of the menu and the machine's levels, kept between runs in a
// small text file of their own (never a record's). Every default is the game as it has always been.
#pragma once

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

// Reads the player's settings once at start; a file that cannot be read or holds nonsense gives
// the defaults, said once.
void loadSettings();
// Writes them after a change, the new file put in place whole.
void saveSettings();
