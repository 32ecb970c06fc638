// The records' keeper on Linux: an flock on a file in the records' folder. The kernel lets go of
// it when the process ends, whatever ends it, and it is held by the open file, so no child the
// game might start keeps it (the file is closed on exec).
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/system.h"

namespace {
int held = -1;  // the lock file, open for the life of the process: closing it would let go of the lock
}

int layer::holdRecords(const std::filesystem::path& base)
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
bool layer::stillHeld(const std::filesystem::path& base)
{
    struct stat mine, there;
    return held >= 0 && fstat(held, &mine) == 0 && lstat((base / "txt/.lock").c_str(), &there) == 0 &&
           mine.st_dev == there.st_dev && mine.st_ino == there.st_ino;
}
