// The records' files as the system opens them, one back end for each (files_posix.cpp,
// files_windows.cpp, chosen by the build): every name on the way reached without following a
// link, so that no record is written through one or outside the folder. Errors are errno values,
// whatever the system's own, for the words that tell the player (reasons.h).
#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>

// A file as the system knows it, whatever its name: the game's own record stays the one it made,
// though another file may come to bear its name.
struct fileIdentity {
    uint64_t volume = 0, file = 0;
    bool operator==(const fileIdentity&) const = default;
};

// A mode's records folder once reached: held open where the system can open a folder (fd), else
// by its path, each name on the way looked at (at).
struct modeFolder {
    std::filesystem::path at;
    int fd = -1;
    modeFolder() = default;
    modeFolder(const modeFolder&) = delete;
    modeFolder& operator=(const modeFolder&) = delete;
    ~modeFolder();
};

// Reaches base/txt/mode one name at a time, making the missing ones when make is set: 0, or an
// errno value (ELOOP for a link on the way, ENOTDIR for a file in a folder's place).
int reachFolder(const std::filesystem::path& base, const char* mode, bool make, modeFolder& out);

// A new plain file for writing; fails when the name is taken, by a link too, dangling or not.
FILE* createNew(const modeFolder& folder, const char* name);
// The plain file for appending, or for reading (shared with every other program): never a link,
// a folder, a named pipe or a device. Null with errno set.
FILE* openAppend(const modeFolder& folder, const char* name);
FILE* openRead(const modeFolder& folder, const char* name);

fileIdentity identityOf(FILE* fp);
// The file's bytes on the disk itself, for a file about to take an older game's place.
bool syncFile(FILE* fp);
// A folder itself at the name, not a link to one.
bool isFolder(const modeFolder& folder, const char* name);
// 0 when the name is gone, else an errno value. A link goes itself, never what it points to.
int removeName(const modeFolder& folder, const char* name);
// 0 when from now has the name to, else an errno value; a file at to is replaced, a link there
// as a name.
int renameName(const modeFolder& folder, const char* from, const char* to);

// Takes the records' folder txt/ under base (empty for the working folder), made when missing,
// for this process alone and for as long as it lives: the system lets go when the process ends,
// however it ends, so a crash never locks the player out. 0 when taken; heldElsewhere when
// another copy of the game holds it; else an errno value saying why the folder cannot be written.
constexpr int heldElsewhere = -1;
int holdFolder(const std::filesystem::path& base);
// Whether the folder taken last under base is still the records' folder at its path: it may have
// been deleted, and made anew by another copy.
bool folderStillHeld(const std::filesystem::path& base);

// The settings' folder (core/settings.h), by the same back ends (files_settings_posix.cpp,
// files_settings_windows.cpp): the folders above it are the player's, followed as the player has
// them and made when missing (when make is set); the last, the game's own, never a link. 0, or
// an errno value (ENOENT when it is missing and make is not set).
int reachSettings(const std::filesystem::path& folder, bool make, modeFolder& out);
// A name for a new file of this process alone, "stem.<process id>": two copies of the game saving
// their settings at once never write into one file.
std::string ownName(const char* stem);
// A Windows error code (GetLastError) as the errno value that tells the player why, for the
// Windows back ends alone (files_windows.cpp).
int errnoOfWindows(unsigned long error);
