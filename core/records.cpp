#include "core/records.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "core/state.h"

std::string recordPath(const char* mode, int n)
{
    return std::string("txt/") + mode + "/" + std::to_string(n) + ".txt";
}

namespace {

// Says once on standard error that a record line was lost, and not again while it keeps failing
// the same way, so a read-only folder gives one message per game and not one per move.
void reportLost(const std::string& path, int error)
{
    static std::string last;
    std::string text = "gomoku: cannot write " + path + ": " + std::strerror(error);
    if (text == last)
        return;
    last = text;
    std::fprintf(stderr, "%s\n", text.c_str());
}

void writeLines(const char* mode, const char* openmode, std::initializer_list<recordline> lines)
{
    const std::string path = recordPath(mode, 1);
    FILE* fp = std::fopen(path.c_str(), openmode);
    if (!fp) {
        reportLost(path, errno);
        return;
    }
    bool ok = true;
    for (const recordline& l : lines)
        ok = std::fprintf(fp, "%d %d %d %d\n", l.ste, l.x, l.y, l.win) > 0 && ok;
    int error = errno;
    if (std::fclose(fp) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok)
        reportLost(path, error);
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
    std::error_code ignored;
    std::filesystem::create_directories(std::string("txt/") + mode, ignored);
    std::remove(recordPath(mode, 3).c_str());
    std::rename(recordPath(mode, 2).c_str(), recordPath(mode, 3).c_str());
    std::rename(recordPath(mode, 1).c_str(), recordPath(mode, 2).c_str());
    writeLines(mode, "w", lines);
}

void appendRecord(const char* mode, const recordline& line)
{
    writeLines(mode, "a", {line});
}

void readRecord(FILE* fp)
{
    if (!fp)
        return;
    int32_t* fields[4] = {&ste, &xx, &yy, &winner};
    for (;;) {
        int read = 0;
        while (read < 4 && readInt(fp, *fields[read]))
            ++read;
        if (read == 0)
            return;
        if (ste >= 0 && ste <= 2046 && onBoard(xx, yy)) {
            num[ste] = {ste, 25 * xx + 65, 25 * yy + 65};
            chessBord[xx][yy] = ste % 2 != 0 ? 2 : 1;
        }
        // A group cut short ends the record: what stopped it stops the next group too.
        if (read < 4)
            return;
    }
}
