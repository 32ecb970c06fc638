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
    case ERROR_CANT_RESOLVE_FILENAME:
        return ELOOP;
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
    // txt itself and its lock are the game's own names: a junction or a symbolic link at either
    // would take the records, or the lock's new file, outside the folder.
    const DWORD kind = GetFileAttributesW(folder.c_str());
    if (kind == INVALID_FILE_ATTRIBUTES)
        return reasonOf(GetLastError());
    if (kind & FILE_ATTRIBUTE_REPARSE_POINT)
        return ELOOP;
    if (!(kind & FILE_ATTRIBUTE_DIRECTORY))
        return ENOTDIR;
    // Never closed: the handle lives as long as the process, and deletes the file with it. A link
    // in the lock's place is opened as itself, and refused.
    HANDLE lock = CreateFileW((folder / ".lock").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (lock == INVALID_HANDLE_VALUE)
        return reasonOf(GetLastError());
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(lock, &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY))) {
        CloseHandle(lock);
        return ELOOP;
    }
    return 0;
}

// A file open for this process alone can be deleted by nobody, and neither can its folder.
bool layer::stillHeld(const std::filesystem::path&) { return true; }
