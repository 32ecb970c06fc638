// The settings' folder on Windows (files.h): the player's folders above it followed, the game's
// own folder looked at itself, a junction or a symbolic link there (a reparse point) refused.
#include <process.h>
#include <windows.h>

#include <cerrno>
#include <string>

#include "core/files.h"

namespace {
int errnoOfLast() { return errnoOfWindows(GetLastError()); }

// Each folder of the path from its root, made where it is missing: an error only where one is
// missing and cannot be made.
int makeFolders(const std::filesystem::path& folder)
{
    std::filesystem::path made;
    for (const std::filesystem::path& part : folder) {
        made /= part;
        if (made == made.root_name() || made == made.root_path())
            continue;  // a drive or a share: there, or not ours to make
        if (!CreateDirectoryW(made.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
            return errnoOfLast();
    }
    return 0;
}
}  // namespace

int reachSettings(const std::filesystem::path& folder, bool make, modeFolder& out)
{
    if (folder.parent_path().empty() || folder.filename().empty())
        return ENOENT;
    if (make)
        if (const int error = makeFolders(folder))
            return error;
    const DWORD kind = GetFileAttributesW(folder.c_str());
    if (kind == INVALID_FILE_ATTRIBUTES)
        return errnoOfLast();
    if (kind & FILE_ATTRIBUTE_REPARSE_POINT)
        return ELOOP;
    if (!(kind & FILE_ATTRIBUTE_DIRECTORY))
        return ENOTDIR;
    out.at = folder;
    return 0;
}

std::string ownName(const char* stem) { return std::string(stem) + "." + std::to_string(_getpid()); }
