// The records' files and their lock where the system is POSIX (Linux, and the browser's files in
// memory) (files.h): each name opened from the folder before it, never following a link.
#include "core/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {
FILE* streamOf(int fd, const char* mode)
{
    if (fd < 0)
        return nullptr;
    FILE* fp = fdopen(fd, mode);
    if (!fp)
        close(fd);
    return fp;
}

// The plain file, never a link, a folder, a named pipe (opened without waiting for the other
// end) or a device.
FILE* openPlain(const modeFolder& folder, const char* name, int flags, const char* mode)
{
    const int fd = openat(folder.fd, name, flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        errno = ENXIO;
        return nullptr;
    }
    return streamOf(fd, mode);
}

}  // namespace

modeFolder::~modeFolder()
{
    if (fd >= 0)
        close(fd);
}

// Each step is opened from the folder before it, never following a link: the kernel refuses a
// link at any name on the way, which no look before the open could promise.
int reachFolder(const std::filesystem::path& base, const char* mode, bool make, modeFolder& out)
{
    int at = open(base.empty() ? "." : base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (at < 0)
        return errno;
    for (const char* name : {"txt", mode}) {
        int fd = openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT && make && (mkdirat(at, name, 0777) == 0 || errno == EEXIST))
            fd = openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            int error = errno;
            struct stat info;
            if (fstatat(at, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode))
                error = ELOOP;
            close(at);
            return error;
        }
        close(at);
        at = fd;
    }
    out.fd = at;
    return 0;
}

FILE* createNew(const modeFolder& folder, const char* name)
{
    return streamOf(openat(folder.fd, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666), "w");
}

FILE* openAppend(const modeFolder& folder, const char* name)
{
    return openPlain(folder, name, O_WRONLY | O_APPEND, "a");
}

FILE* openRead(const modeFolder& folder, const char* name) { return openPlain(folder, name, O_RDONLY, "r"); }

fileIdentity identityOf(FILE* fp)
{
    struct stat info;
    if (fstat(fileno(fp), &info) != 0)
        return {};
    return {uint64_t(info.st_dev), uint64_t(info.st_ino)};
}

#ifdef __EMSCRIPTEN__
// The browser's files live in memory until the page stores them whole: there is no disk to wait
// for, and a sync there would be a wait the page's game loop is not built to make.
bool syncFile(FILE*) { return true; }
#else
bool syncFile(FILE* fp) { return fsync(fileno(fp)) == 0; }
#endif

bool isFolder(const modeFolder& folder, const char* name)
{
    struct stat info;
    return fstatat(folder.fd, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
}

int removeName(const modeFolder& folder, const char* name)
{
    return unlinkat(folder.fd, name, 0) == 0 ? 0 : errno;
}

#ifdef __EMSCRIPTEN__
// Emscripten's files in memory keep a file that a rename replaces findable by its name: once the
// new file has gone from the name in turn, the old one would be read there again (a line taken
// back come back). The name is freed first; memory has no crash between the two to fear.
int renameName(const modeFolder& folder, const char* from, const char* to)
{
    struct stat info;
    if (fstatat(folder.fd, from, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    if (!S_ISDIR(info.st_mode))
        unlinkat(folder.fd, to, 0);
    return renameat(folder.fd, from, folder.fd, to) == 0 ? 0 : errno;
}
#else
int renameName(const modeFolder& folder, const char* from, const char* to)
{
    return renameat(folder.fd, from, folder.fd, to) == 0 ? 0 : errno;
}
#endif

// The records' lock: an flock on a file in the records' folder. The kernel lets go of it when the
// process ends, whatever ends it, and it is held by the open file, so no child the game might
// start keeps it (the file is closed on exec).
namespace {
int held = -1;  // the lock file, open for the life of the process: closing it would let go of the lock
}

int holdFolder(const std::filesystem::path& base)
{
    std::error_code error;
    if (!base.empty())
        std::filesystem::create_directories(base, error);  // the player's own folder, as the system has it
    const int above = open(base.empty() ? "." : base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (above < 0)
        return errno;
    // txt itself and its lock are the game's own names: a link at either would take the records,
    // or the lock's new file, outside the folder. Opened from the folder above, never following.
    if (mkdirat(above, "txt", 0777) != 0 && errno != EEXIST) {
        const int reason = errno;
        close(above);
        return reason;
    }
    const int folder = openat(above, "txt", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    int reason = errno;
    struct stat info;
    if (folder < 0 && fstatat(above, "txt", &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode))
        reason = ELOOP;
    close(above);
    if (folder < 0)
        return reason;
    const int fd = openat(folder, ".lock", O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    reason = errno;
    if (fd >= 0 && (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        close(fd);
        reason = ENXIO;
    }
    if (fd < 0 || reason == ENXIO) {
        close(folder);
        return reason;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        reason = errno == EWOULDBLOCK ? heldElsewhere : errno;
        close(fd);
        close(folder);
        return reason;
    }
    // The lock file may be older than a folder that has since been made read-only.
    reason = faccessat(folder, ".", W_OK | X_OK, 0) != 0 ? errno : 0;
    close(folder);
    if (reason != 0) {
        close(fd);
        return reason;
    }
    if (held >= 0)
        close(held);  // the lock of a folder that is gone
    held = fd;
    return 0;
}

// The lock file at the path may no longer be the one held: txt/ deleted, and perhaps made anew by
// another copy, which then holds a lock file of its own at the same path.
bool folderStillHeld(const std::filesystem::path& base)
{
    struct stat mine, there;
    return held >= 0 && fstat(held, &mine) == 0 && lstat((base / "txt/.lock").c_str(), &there) == 0 &&
           mine.st_dev == there.st_dev && mine.st_ino == there.st_ino;
}
