// The records' files and their lock on Windows (files.h), through the system's handles: a junction or a
// symbolic link (a reparse point) is looked at itself and refused, never followed.
#include "core/files.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>

int errnoOfWindows(unsigned long error)
{
    switch (error) {
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
        return EACCES;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EBUSY;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_INVALID_NAME:
        return EINVAL;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_CANT_RESOLVE_FILENAME:
        return ELOOP;
    default:
        return EIO;
    }
}

namespace {
// A stream in text mode on a handle; the handle is closed when no stream can be made of it.
FILE* streamOf(HANDLE h, int flags, const char* mode)
{
    if (h == INVALID_HANDLE_VALUE) {
        errno = errnoOfWindows(GetLastError());
        return nullptr;
    }
    const int fd = _open_osfhandle(intptr_t(h), flags | _O_TEXT);
    if (fd < 0) {
        CloseHandle(h);
        errno = EMFILE;
        return nullptr;
    }
    FILE* fp = _fdopen(fd, mode);
    if (!fp)
        _close(fd);
    return fp;
}

// The handle when it is a plain file on a disk, else closed and INVALID_HANDLE_VALUE with errno
// set: never a link, a folder or a device.
HANDLE plainOnly(HANDLE h)
{
    if (h == INVALID_HANDLE_VALUE)
        return h;
    BY_HANDLE_FILE_INFORMATION info;
    const DWORD odd = FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY;
    if (GetFileType(h) == FILE_TYPE_DISK && GetFileInformationByHandle(h, &info) && !(info.dwFileAttributes & odd))
        return h;
    const bool link = GetFileInformationByHandle(h, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
    CloseHandle(h);
    SetLastError(link ? ERROR_CANT_RESOLVE_FILENAME : ERROR_BAD_FILE_TYPE);
    return INVALID_HANDLE_VALUE;
}

FILE* plainStream(HANDLE h, int flags, const char* mode)
{
    h = plainOnly(h);
    if (h == INVALID_HANDLE_VALUE && GetLastError() == ERROR_CANT_RESOLVE_FILENAME) {
        errno = ELOOP;
        return nullptr;
    }
    if (h == INVALID_HANDLE_VALUE && GetLastError() == ERROR_BAD_FILE_TYPE) {
        errno = ENXIO;
        return nullptr;
    }
    return streamOf(h, flags, mode);
}

// 0 when a folder itself is at the path, else why not: a junction or a symbolic link there (a
// reparse point) is refused, a file in a folder's place too.
int folderItself(const std::filesystem::path& at)
{
    const DWORD kind = GetFileAttributesW(at.c_str());
    if (kind == INVALID_FILE_ATTRIBUTES)
        return errnoOfWindows(GetLastError());
    if (kind & FILE_ATTRIBUTE_REPARSE_POINT)
        return ELOOP;
    if (!(kind & FILE_ATTRIBUTE_DIRECTORY))
        return ENOTDIR;
    return 0;
}
}  // namespace

modeFolder::~modeFolder() {}

// Each name on the way is looked at itself: a junction or a symbolic link (a reparse point) is
// refused, a file in a folder's place too.
int reachFolder(const std::filesystem::path& base, const char* mode, bool make, modeFolder& out)
{
    std::filesystem::path at = base;
    for (const std::filesystem::path& name : {std::filesystem::path(L"txt"), std::filesystem::path(mode)}) {
        at /= name;
        if (make && GetFileAttributesW(at.c_str()) == INVALID_FILE_ATTRIBUTES &&
            (GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND) &&
            !CreateDirectoryW(at.c_str(), nullptr))
            return errnoOfWindows(GetLastError());
        if (const int error = folderItself(at))
            return error;
    }
    out.at = at;
    return 0;
}

// A new plain file for writing; fails when the name is taken, by a link too: the link itself
// is looked at, not what it points to.
FILE* createNew(const modeFolder& folder, const char* name)
{
    HANDLE h = CreateFileW((folder.at / name).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    return streamOf(h, _O_WRONLY, "w");
}

// The plain file for appending; never a link, a folder or a device.
FILE* openAppend(const modeFolder& folder, const char* name)
{
    HANDLE h = CreateFileW((folder.at / name).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    return plainStream(h, _O_WRONLY | _O_APPEND, "a");
}

// The plain file for reading, shared with every other program; never a link, a folder or a device.
FILE* openRead(const modeFolder& folder, const char* name)
{
    HANDLE h = CreateFileW((folder.at / name).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    return plainStream(h, _O_RDONLY, "r");
}

fileIdentity identityOf(FILE* fp)
{
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(HANDLE(_get_osfhandle(_fileno(fp))), &info))
        return {};
    return {info.dwVolumeSerialNumber, uint64_t(info.nFileIndexHigh) << 32 | info.nFileIndexLow};
}

bool syncFile(FILE* fp) { return _commit(_fileno(fp)) == 0; }

bool isFolder(const modeFolder& folder, const char* name)
{
    const DWORD kind = GetFileAttributesW((folder.at / name).c_str());
    return kind != INVALID_FILE_ATTRIBUTES && (kind & FILE_ATTRIBUTE_DIRECTORY) && !(kind & FILE_ATTRIBUTE_REPARSE_POINT);
}

// 0 when the name is gone, else an errno value. A link goes itself, never what it points to.
int removeName(const modeFolder& folder, const char* name)
{
    return DeleteFileW((folder.at / name).c_str()) ? 0 : errnoOfWindows(GetLastError());
}

// 0 when from now has the name to, else an errno value; a file at to is replaced, a link there
// as a name.
int renameName(const modeFolder& folder, const char* from, const char* to)
{
    return MoveFileExW((folder.at / from).c_str(), (folder.at / to).c_str(), MOVEFILE_REPLACE_EXISTING)
               ? 0
               : errnoOfWindows(GetLastError());
}

// The records' lock on Windows: a file in the records' folder opened for this process alone
// (shared with nobody). Windows closes it when the process ends, whatever ends it.
namespace {
bool makeFolder(const std::filesystem::path& folder)
{
    return CreateDirectoryW(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}
}  // namespace

int holdFolder(const std::filesystem::path& base)
{
    const std::filesystem::path folder = base / "txt";
    if ((!base.empty() && !makeFolder(base)) || !makeFolder(folder))
        return GetLastError() == ERROR_PATH_NOT_FOUND ? ENOTDIR : errnoOfWindows(GetLastError());  // a file on the way
    // txt itself and its lock are the game's own names: a junction or a symbolic link at either
    // would take the records, or the lock's new file, outside the folder.
    if (const int error = folderItself(folder))
        return error;
    // Never closed: the handle lives as long as the process, and deletes the file with it. A link
    // in the lock's place is opened as itself, and refused.
    HANDLE lock = CreateFileW((folder / ".lock").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (lock == INVALID_HANDLE_VALUE) {
        const int error = errnoOfWindows(GetLastError());
        return error == EBUSY ? heldElsewhere : error;  // shared with nobody: another copy has it open
    }
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(lock, &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY))) {
        CloseHandle(lock);
        return ELOOP;
    }
    return 0;
}

// A file open for this process alone can be deleted by nobody, and neither can its folder.
bool folderStillHeld(const std::filesystem::path&) { return true; }
