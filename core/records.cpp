#include "core/records.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>

#include "core/files.h"
#include "core/reasons.h"
#include "core/state.h"

std::filesystem::path recordFolder;
int recordFault;
void (*recordNote)();
void (*recordTell)(const std::string& text);
void (*recordChanged)(const std::vector<std::filesystem::path>& paths);
bool (*recordHeld)();

std::filesystem::path recordPath(const char* mode, int n)
{
    return recordFolder / "txt" / mode / (std::to_string(n) + ".txt");
}

namespace {

using std::filesystem::path;

std::string utf8(const path& p)
{
    const std::u8string text = p.u8string();
    return std::string(text.begin(), text.end());
}

// A game whose record cannot be written is said once on standard error, however many of its
// lines are lost, so a full disk gives one message per game and not one per move.
bool toldThisGame;
// The modes whose game in play has no record, its start or a line of it having failed: its
// moves go nowhere until the next game of the mode.
std::map<std::string, bool> unrecorded;

void reportLost(const path& file, const std::string& why)
{
    if (toldThisGame)
        return;
    toldThisGame = true;
    std::fprintf(stderr, "gomoku: cannot write %s: %s\n", utf8(file).c_str(), why.c_str());
    std::fflush(stderr);
}

// The game in the mode has no record from here on, said on standard error and, once for each
// game that loses it, to the player: a full disk over many games is a box at each of them, so
// that no game goes unrecorded unsaid.
void lose(const char* mode, const std::string& logged, const std::string& reason, const char* what)
{
    unrecorded[mode] = true;
    reportLost(recordPath(mode, 1), logged);
    if (recordTell)
        recordTell("棋谱无法保存（" + reason + "），" + what);
}
void lose(const char* mode, int error, const char* what)
{
    lose(mode, std::strerror(error), reasonText(error), what);
}

// Each mode's record of the game in play.
std::map<std::string, fileIdentity> written;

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

const char* const fresh = ".1.txt.new";
// The oldest game while the others move back: dropped only once every move has been made.
const char* const dropped = ".3.txt.old";

// Writes a new game's lines to a file of its own. The name may be left from a game cut short,
// or be a link someone put there: the name goes (a link itself, never what it points to) and the
// file is made afresh.
int writeNew(const modeFolder& folder, std::initializer_list<recordline> lines, fileIdentity& made)
{
    removeName(folder, fresh);
    FILE* fp = createNew(folder, fresh);
    if (!fp)
        return errno;
    made = identityOf(fp);
    return writeLines(fp, lines, true);
}

// The new file becomes 1 and the older games move back by renames that replace nothing: the
// oldest first to a name aside, then 2 to 3, 1 to 2 and the new file to 1. A step that cannot be
// made (a file that may not be renamed, or is held open by another program) undoes the steps
// before it, so every kept game stays where it was; the oldest is dropped only at the end.
int rotate(const modeFolder& folder)
{
    removeName(folder, dropped);  // left by a rotation cut short: the oldest game, dropped anyway
    if (isFolder(folder, "3.txt"))
        return EISDIR;  // no game of ours, and it would not be dropped
    const struct {
        const char *from, *to;
    } steps[] = {{"3.txt", dropped}, {"2.txt", "3.txt"}, {"1.txt", "2.txt"}, {fresh, "1.txt"}};
    bool done[4] = {};
    for (int i = 0; i < 4; ++i) {
        const int error = renameName(folder, steps[i].from, steps[i].to);
        done[i] = error == 0;
        if (error == 0 || (error == ENOENT && i < 3))  // a kept game not there yet has nothing to move
            continue;
        for (int back = i - 1; back >= 0; --back)
            if (done[back])
                renameName(folder, steps[back].to, steps[back].from);
        return error;
    }
    removeName(folder, dropped);
    return 0;
}

// A kept record's text as the stream gives it, but never more than a record can hold: a huge
// file in a record's place is read no further than 225 moves at their longest, so the board
// shows at once.
struct boundedReader {
    FILE* fp;
    long left;
    int get()
    {
        if (left <= 0)
            return EOF;
        --left;
        return std::fgetc(fp);
    }
    void unget(int ch)
    {
        if (ch != EOF && std::ungetc(ch, fp) != EOF)
            ++left;
    }
};

// Reads one decimal integer after any white space, as "%d" would, but refuses a number that does
// not fit 32 bits instead of overflowing.
bool readInt(boundedReader& in, int32_t& out)
{
    int ch;
    do
        ch = in.get();
    while (ch != EOF && std::isspace(ch));
    bool negative = false;
    if (ch == '-' || ch == '+') {
        negative = ch == '-';
        ch = in.get();
    }
    if (ch == EOF || !std::isdigit(ch)) {
        in.unget(ch);
        return false;
    }
    int64_t value = 0;
    for (; ch != EOF && std::isdigit(ch); ch = in.get()) {
        value = value * 10 + (ch - '0');
        if (value > int64_t(INT32_MAX) + 1)
            return false;
    }
    in.unget(ch);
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
        reportLost(recordPath(mode, 1), std::strerror(recordFault));  // the note has told the player
        return;
    }
    // The new game goes to a file of its own first: only once its first lines are safely written
    // do the older games move back, so a full disk never costs a recorded game.
    modeFolder folder;
    fileIdentity made;
    int error = reachFolder(recordFolder, mode, true, folder);
    if (error == 0) {
        error = writeNew(folder, lines, made);
        if (error == 0)
            error = rotate(folder);
        if (error != 0)
            removeName(folder, fresh);
    }
    if (error != 0) {
        lose(mode, error, "这一局不会被记录。");
        return;
    }
    unrecorded[mode] = false;
    written[mode] = made;
    if (recordChanged)
        recordChanged({recordPath(mode, 1), recordPath(mode, 2), recordPath(mode, 3)});
}

void appendRecord(const char* mode, const recordline& line)
{
    if (unrecorded[mode])
        return;
    // Each line goes to the game's own file under this copy's own hold, or nowhere: the folder
    // deleted under the game and made anew by another copy holds that copy's games by then.
    if (recordHeld && !recordHeld()) {
        lose(mode, "the records' folder is no longer this copy's", "棋谱文件夹已不在，或已由另一个五子棋使用",
             "这一局后面的棋步不会被记录。");
        return;
    }
    modeFolder folder;
    int error = reachFolder(recordFolder, mode, false, folder);
    FILE* fp = error == 0 ? openAppend(folder, "1.txt") : nullptr;
    if (error == 0 && !fp)
        error = errno;
    // The file this run's start of the game made; a game taken up with no start in this run
    // (a board set up mid-game) appends as before.
    const auto made = written.find(mode);
    if (fp && made != written.end() && !(identityOf(fp) == made->second)) {
        std::fclose(fp);
        lose(mode, "another file has taken the record's place", "棋谱文件已不是这一局的",
             "这一局后面的棋步不会被记录。");
        return;
    }
    if (fp)
        error = writeLines(fp, {line}, false);
    if (error != 0)
        lose(mode, error, "这一局后面的棋步不会被记录。");
    else if (recordChanged)
        recordChanged({recordPath(mode, 1)});
}

void forgetLostRecords()
{
    unrecorded.clear();
    written.clear();
}

FILE* openRecord(const char* mode, int n)
{
    modeFolder folder;
    if (int error = reachFolder(recordFolder, mode, false, folder)) {
        errno = error;
        return nullptr;
    }
    return openRead(folder, (std::to_string(n) + ".txt").c_str());
}

void readRecord(FILE* fp)
{
    if (!fp)
        return;
    boundedReader in{fp, recordBytes};
    // Some Windows editors begin a UTF-8 file with a byte-order mark.
    const int bom[] = {0xEF, 0xBB, 0xBF};
    int matched = 0;
    for (int ch; matched < 3 && (ch = in.get()) == bom[matched];)
        ++matched;
    if (matched < 3) {
        std::rewind(fp);
        in.left = recordBytes;
    }
    for (;;) {
        int32_t group[4];
        int read = 0;
        while (read < 4 && readInt(in, group[read]))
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
