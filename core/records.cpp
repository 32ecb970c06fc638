#include "core/records.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "core/state.h"

std::string recordFolder;
int recordFault;
void (*recordNote)();

std::string recordPath(const char* mode, int n)
{
    return recordFolder + "txt/" + mode + "/" + std::to_string(n) + ".txt";
}

namespace {

// A game whose record cannot be written is said once on standard error, however many of its
// lines are lost, so a full disk gives one message per game and not one per move.
bool toldThisGame;

void reportLost(const std::string& path, int error)
{
    if (toldThisGame)
        return;
    toldThisGame = true;
    std::fprintf(stderr, "gomoku: cannot write %s: %s\n", path.c_str(), std::strerror(error));
}

// Opens path as a stream only when it is a plain file (or, to be written, no file yet): a named
// pipe or a device in a record's place would block the game or feed it without end. Anything
// else fails with errno set, as a missing file does.
FILE* openPlain(const std::string& path, const char* mode)
{
    std::error_code e;
    auto type = std::filesystem::status(path, e).type();
    bool fresh = type == std::filesystem::file_type::not_found && mode[0] != 'r';
    if (type != std::filesystem::file_type::regular && !fresh) {
        errno = type == std::filesystem::file_type::not_found ? ENOENT : EINVAL;
        return nullptr;
    }
    return std::fopen(path.c_str(), mode);
}

// Writes the lines and closes fp; false, with errno set, when any of it failed.
bool writeLines(FILE* fp, std::initializer_list<recordline> lines)
{
    bool ok = true;
    for (const recordline& l : lines)
        ok = std::fprintf(fp, "%d %d %d %d\n", l.ste, l.x, l.y, l.win) > 0 && ok;
    int error = errno;
    if (std::fclose(fp) != 0)
        return false;
    errno = error;
    return ok;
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
    if (recordNote) {
        auto note = recordNote;  // said once, whatever the note does
        recordNote = nullptr;
        note();
    }
    if (recordFault) {
        reportLost(recordPath(mode, 1), recordFault);
        return;
    }
    const std::string folder = recordFolder + "txt/" + mode;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    // The new game goes to a file of its own first: only once its first lines are safely written
    // do the older games move back, so a full disk never costs a recorded game.
    const std::string temporary = folder + "/.1.txt.new";
    FILE* fp = openPlain(temporary, "w");
    if (!fp || !writeLines(fp, lines)) {
        reportLost(recordPath(mode, 1), errno);
        std::remove(temporary.c_str());
        return;
    }
    std::remove(recordPath(mode, 3).c_str());
    std::rename(recordPath(mode, 2).c_str(), recordPath(mode, 3).c_str());
    std::rename(recordPath(mode, 1).c_str(), recordPath(mode, 2).c_str());
    if (std::rename(temporary.c_str(), recordPath(mode, 1).c_str()) != 0) {
        reportLost(recordPath(mode, 1), errno);
        std::remove(temporary.c_str());
    }
}

void appendRecord(const char* mode, const recordline& line)
{
    const std::string path = recordPath(mode, 1);
    if (recordFault) {
        reportLost(path, recordFault);
        return;
    }
    FILE* fp = openPlain(path, "a");
    if (!fp || !writeLines(fp, {line}))
        reportLost(path, errno);
}

FILE* openRecord(const char* mode, int n)
{
    return openPlain(recordPath(mode, n), "r");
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
