// The records' files where the system is POSIX (Linux, and the browser's files in memory)
// (files.h): each name opened from the folder before it, never following a link.
#include "core/files.h"

#include <fcntl.h>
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

int renameName(const modeFolder& folder, const char* from, const char* to)
{
    return renameat(folder.fd, from, folder.fd, to) == 0 ? 0 : errno;
}
