// The records' keeper on Windows: a file in the records' folder opened for this process alone
// (shared with nobody). Windows closes it when the process ends, whatever ends it.
// Before windows.h, whose SRCCOPY macro would otherwise stand in for the layer's constant.
#include "platform/system.h"

#include <windows.h>

#include <cerrno>

namespace {
// Windows' reasons as the C library's, for the words that tell the player.
int reasonOf(DWORD error)
{
    switch (error) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return layer::heldElsewhere;
    case ERROR_ACCESS_DENIED:
        return EACCES;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY:
        return ENOTDIR;
    default:
        return EIO;
    }
}

bool makeFolder(const std::filesystem::path& folder)
{
    return CreateDirectoryW(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}
}  // namespace

int layer::holdRecords(const std::filesystem::path& base)
{
    const std::filesystem::path folder = base / "txt";
    if ((!base.empty() && !makeFolder(base)) || !makeFolder(folder))
        return reasonOf(GetLastError());
    // Never closed: the handle lives as long as the process, and deletes the file with it.
    HANDLE lock = CreateFileW((folder / ".lock").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (lock == INVALID_HANDLE_VALUE)
        return reasonOf(GetLastError());
    return 0;
}

// A file open for this process alone can be deleted by nobody, and neither can its folder.
bool layer::stillHeld(const std::filesystem::path&) { return true; }
