#include "core/records.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "core/reasons.h"
#include "core/state.h"

std::filesystem::path recordFolder;
int recordFault;
void (*recordNote)();
void (*recordTell)(const std::string& text);
void (*recordChanged)(const std::vector<std::filesystem::path>& paths);

std::filesystem::path recordPath(const char* mode, int n)
{
    return recordFolder / "txt" / mode / (std::to_string(n) + ".txt");
}

namespace {

using std::filesystem::path;

std::string shown(const path& p)
{
    const std::u8string text = p.u8string();
    return std::string(text.begin(), text.end());
}

// A game whose record cannot be written is said once on standard error, however many of its
// lines are lost, so a full disk gives one message per game and not one per move.
bool toldThisGame;
// The player hears of it once, until a record is written again: a full disk over many games
// is one message.
bool toldPlayer;
// The modes whose game in play has no record, its start or a line of it having failed: its
// moves go nowhere until the next game of the mode.
std::map<std::string, bool> unrecorded;

void reportLost(const path& file, int error)
{
    if (toldThisGame)
        return;
    toldThisGame = true;
    std::fprintf(stderr, "gomoku: cannot write %s: %s\n", shown(file).c_str(), std::strerror(error));
    std::fflush(stderr);
}

// The game in the mode has no record from here on, said on standard error and to the player.
void lose(const char* mode, int error, const char* what)
{
    unrecorded[mode] = true;
    reportLost(recordPath(mode, 1), error);
    if (toldPlayer)
        return;
    toldPlayer = true;
    if (recordTell)
        recordTell("棋谱无法保存（" + reasonText(error) + "），" + what);
}

// Opens path as a stream only when it is a plain file: a named pipe or a device in a record's
// place would block the game or feed it without end. Anything else fails with errno set, as a
// missing file does.
FILE* openToRead(const path& file)
{
    std::error_code e;
    auto type = std::filesystem::status(file, e).type();
    if (type != std::filesystem::file_type::regular) {
        errno = type == std::filesystem::file_type::not_found ? ENOENT : ENXIO;
        return nullptr;
    }
#ifdef _WIN32
    return _wfopen(file.c_str(), L"r");
#else
    return std::fopen(file.c_str(), "r");
#endif
}

#ifdef _WIN32
int errnoOf(DWORD error)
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
    default:
        return EIO;
    }
}

// A stream in text mode on a handle; the handle is closed when no stream can be made of it.
FILE* streamOf(HANDLE h, int flags, const char* mode)
{
    if (h == INVALID_HANDLE_VALUE) {
        errno = errnoOf(GetLastError());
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

// A new plain file for writing; fails when the name is taken, by a link too: the link itself
// is looked at, not what it points to.
FILE* createNew(const path& file)
{
    HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    return streamOf(h, _O_WRONLY, "w");
}

// The plain file at path for appending; never a link, a folder or a device.
FILE* openAppend(const path& file)
{
    HANDLE h = CreateFileW(file.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        BY_HANDLE_FILE_INFORMATION info;
        const DWORD odd = FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY;
        const bool plain = GetFileType(h) == FILE_TYPE_DISK && GetFileInformationByHandle(h, &info) &&
                           !(info.dwFileAttributes & odd);
        if (!plain) {
            CloseHandle(h);
            errno = ELOOP;
            return nullptr;
        }
    }
    return streamOf(h, _O_WRONLY | _O_APPEND, "a");
}

bool syncFile(FILE* fp) { return _commit(_fileno(fp)) == 0; }

// 0 when the name is gone, else an errno value. A link goes itself, never what it points to.
int removeName(const path& file) { return DeleteFileW(file.c_str()) ? 0 : errnoOf(GetLastError()); }

// 0 when from now has the name to, else an errno value; a file at to is replaced, a link there
// as a name.
int renameName(const path& from, const path& to)
{
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : errnoOf(GetLastError());
}
#else
// A new plain file for writing; fails when the name is taken, by a link too, dangling or not.
FILE* createNew(const path& file)
{
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return nullptr;
    FILE* fp = fdopen(fd, "w");
    if (!fp)
        close(fd);
    return fp;
}

// The plain file at path for appending; never a link, a folder, a named pipe (opened without
// waiting for a reader) or a device.
FILE* openAppend(const path& file)
{
    const int fd = open(file.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        errno = ENXIO;
        return nullptr;
    }
    FILE* fp = fdopen(fd, "a");
    if (!fp)
        close(fd);
    return fp;
}

#ifdef __EMSCRIPTEN__
// The browser's files live in memory until the page stores them whole: there is no disk to wait
// for, and a sync there would be a wait the page's game loop is not built to make.
bool syncFile(FILE*) { return true; }
#else
bool syncFile(FILE* fp) { return fsync(fileno(fp)) == 0; }
#endif

int removeName(const path& file) { return std::remove(file.c_str()) == 0 ? 0 : errno; }

int renameName(const path& from, const path& to) { return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno; }
#endif

// Writes the lines and closes fp; 0 when all of it is written, else an errno value. sync: on the
// disk itself before it returns, for a file that is about to take an older game's place.
int writeLines(FILE* fp, std::initializer_list<recordline> lines, bool sync)
{
    bool ok = true;
    for (const recordline& l : lines)
        ok = ok && std::fprintf(fp, "%d %d %d %d\n", l.ste, l.x, l.y, l.win) > 0;
    ok = ok && std::fflush(fp) == 0 && (!sync || syncFile(fp));
    int error = ok ? 0 : errno;
    if (std::fclose(fp) != 0 && error == 0)
        error = errno;
    return error;
}

// Writes a new game's lines to a file of its own. The name may be left from a game cut short,
// or be a link someone put there: the name goes (a link itself, never what it points to) and the
// file is made afresh.
int writeNew(const path& file, std::initializer_list<recordline> lines)
{
    removeName(file);
    FILE* fp = createNew(file);
    if (!fp)
        return errno;
    return writeLines(fp, lines, true);
}

// 0 when the step kept every game: done, or nothing there to move.
int moved(int error) { return error == ENOENT ? 0 : error; }

// The new file becomes 1 and the older games move back, each step only once the one before it
// has worked: a name that cannot be dropped or replaced (a read-only file on Windows) stops the
// rotation with every older game still in a file of its own.
int rotate(const char* mode, const path& fresh)
{
    const path one = recordPath(mode, 1), two = recordPath(mode, 2), three = recordPath(mode, 3);
    if (int e = moved(removeName(three)))
        return e;
    if (int e = moved(renameName(two, three)))
        return e;
    if (int e = moved(renameName(one, two)))
        return e;
    return renameName(fresh, one);
}

// Reads one decimal integer after any white space, as "%d" would, but refuses a number that does
// not fit 32 bits instead of overflowing.
bool readInt(FILE* fp, int32_t& out)
{
    int ch;
    do
        ch = std::fgetc(fp);
    while (ch != EOF && std::isspace(ch));
    bool negative = false;
    if (ch == '-' || ch == '+') {
        negative = ch == '-';
        ch = std::fgetc(fp);
    }
    if (ch == EOF || !std::isdigit(ch)) {
        if (ch != EOF)
            std::ungetc(ch, fp);
        return false;
    }
    int64_t value = 0;
    for (; ch != EOF && std::isdigit(ch); ch = std::fgetc(fp)) {
        value = value * 10 + (ch - '0');
        if (value > int64_t(INT32_MAX) + 1)
            return false;
    }
    if (ch != EOF)
        std::ungetc(ch, fp);
    value = negative ? -value : value;
    if (value > INT32_MAX || value < INT32_MIN)
        return false;
    out = int32_t(value);
    return true;
}

}  // namespace

void startRecord(const char* mode, std::initializer_list<recordline> lines)
{
    toldThisGame = false;
    unrecorded[mode] = true;  // until its lines are safely in 1
    if (recordNote) {
        auto note = recordNote;  // said once, whatever the note does
        recordNote = nullptr;
        note();
    }
    if (recordFault) {
        reportLost(recordPath(mode, 1), recordFault);  // the note has told the player
        return;
    }
    const path folder = recordFolder / "txt" / mode;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    // The new game goes to a file of its own first: only once its first lines are safely written
    // do the older games move back, so a full disk never costs a recorded game.
    const path fresh = folder / ".1.txt.new";
    int error = writeNew(fresh, lines);
    if (error == 0)
        error = rotate(mode, fresh);
    if (error != 0) {
        removeName(fresh);
        lose(mode, error, "这一局不会被记录。");
        return;
    }
    unrecorded[mode] = false;
    toldPlayer = false;
    if (recordChanged)
        recordChanged({recordPath(mode, 1), recordPath(mode, 2), recordPath(mode, 3)});
}

void appendRecord(const char* mode, const recordline& line)
{
    if (unrecorded[mode])
        return;
    FILE* fp = openAppend(recordPath(mode, 1));
    const int error = fp ? writeLines(fp, {line}, false) : errno;
    if (error != 0)
        lose(mode, error, "这一局后面的棋步不会被记录。");
    else if (recordChanged)
        recordChanged({recordPath(mode, 1)});
}

void forgetLostRecords() { unrecorded.clear(); }

FILE* openRecord(const char* mode, int n)
{
    return openToRead(recordPath(mode, n));
}

void readRecord(FILE* fp)
{
    if (!fp)
        return;
    // Some Windows editors begin a UTF-8 file with a byte-order mark.
    const int bom[] = {0xEF, 0xBB, 0xBF};
    int matched = 0;
    for (int ch; matched < 3 && (ch = std::fgetc(fp)) == bom[matched];)
        ++matched;
    if (matched < 3)
        std::rewind(fp);
    for (;;) {
        int32_t group[4];
        int read = 0;
        while (read < 4 && readInt(fp, group[read]))
            ++read;
        // A group cut short (a crash mid-write) is no move: the record ends with the last whole one.
        if (read < 4)
            return;
        ste = group[0];
        xx = group[1];
        yy = group[2];
        winner = group[3];
        if (ste >= 0 && ste <= 2046 && onBoard(xx, yy)) {
            num[ste] = {ste, 25 * xx + 65, 25 * yy + 65};
            chessBord[xx][yy] = ste % 2 != 0 ? 2 : 1;
        }
    }
}
