// The records' keeper on Linux: an flock on a file in the records' folder. The kernel lets go of
// it when the process ends, whatever ends it, and it is held by the open file, so no child the
// game might start keeps it (the file is closed on exec).
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/system.h"

int layer::holdRecords(const std::filesystem::path& base)
{
    const std::filesystem::path folder = base / "txt";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error && !std::filesystem::is_directory(folder))
        return std::filesystem::exists(folder) ? ENOTDIR : error.value();
    // Held open for the life of the process: closing it would let go of the lock.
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
    return 0;
}

std::string layer::nativeName(const std::filesystem::path& path) { return path.string(); }
