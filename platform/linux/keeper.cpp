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
    const std::filesystem::path folder = base / "txt";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        // What lies at the folder's place, asked without a throw: a link to itself or a folder on
        // the way this user may not enter answer with an error of their own.
        std::error_code looked;
        switch (std::filesystem::status(folder, looked).type()) {
        case std::filesystem::file_type::directory: break;
        case std::filesystem::file_type::not_found: return error.value();
        case std::filesystem::file_type::none: return looked.value();
        default: return ENOTDIR;
        }
    }
    int fd = open((folder / ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int reason = errno == EWOULDBLOCK ? heldElsewhere : errno;
        close(fd);
        return reason;
    }
    // The lock file may be older than a folder that has since been made read-only.
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        int reason = errno;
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
    return held >= 0 && fstat(held, &mine) == 0 && stat((base / "txt/.lock").c_str(), &there) == 0 &&
           mine.st_dev == there.st_dev && mine.st_ino == there.st_ino;
}
