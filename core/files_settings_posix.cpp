// The settings' folder where the system is POSIX (Linux, and the browser's files in memory)
// (files.h): the player's folders above it followed, the game's own folder opened without
// following a link.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "core/files.h"

int reachSettings(const std::filesystem::path& folder, bool make, modeFolder& out)
{
    const std::filesystem::path above = folder.parent_path();
    const std::string name = folder.filename().string();
    if (above.empty() || name.empty())
        return ENOENT;
    // XDG asks for 0700 of the folders a program makes: a player's configuration is nobody
    // else's. The folders there already stay as the player has them.
    if (make) {
        std::filesystem::path made;
        for (const std::filesystem::path& part : above) {
            made /= part;
            if (mkdir(made.c_str(), 0700) != 0 && errno != EEXIST)
                return errno;
        }
    }
    const int at = open(above.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (at < 0)
        return errno;
    int fd = openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT && make && (mkdirat(at, name.c_str(), 0700) == 0 || errno == EEXIST))
        fd = openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    int error = fd < 0 ? errno : 0;
    struct stat info;
    if (fd < 0 && fstatat(at, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode))
        error = ELOOP;
    close(at);
    if (fd < 0)
        return error;
    if (out.fd >= 0)
        close(out.fd);
    out.fd = fd;
    return 0;
}

std::string ownName(const char* stem) { return std::string(stem) + "." + std::to_string(getpid()); }
