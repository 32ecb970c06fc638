#include "core/records.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <span>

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
// Each mode's lines of the game in play as its record holds them, and how many its start wrote:
// what a take-back leaves, or undoes.
struct gamelines {
    std::vector<recordline> lines;
    std::size_t opened = 0;
};
std::map<std::string, gamelines> kept;
// A game taken back to before its start whose start could not be undone: the file it left at 1,
// undone by the mode's next start. Kept over new games, which the file would push the kept
// games back for.
std::map<std::string, fileIdentity> undoLeft;

// Writes the lines and closes fp; 0 when all of it is written, else an errno value. sync: on the
// disk itself before it returns, for a file that is about to take an older game's place.
int writeLines(FILE* fp, std::span<const recordline> lines, bool sync)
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

// A new game's file before it becomes 1, and the game's own file while a take-back undoes its
// start.
const char* const fresh = ".1.txt.new";
// The oldest game once a new game's start has moved the others back: kept until the next start,
// so that the new game taken back to before its start leaves the three kept games as they were.
const char* const aside = ".3.txt.old";

// Writes a new game's lines to a file of its own. The name may be left from a game cut short,
// or be a link someone put there: the name goes (a link itself, never what it points to) and the
// file is made afresh.
int writeNew(const modeFolder& folder, std::span<const recordline> lines, fileIdentity& made)
{
    removeName(folder, fresh);
    FILE* fp = createNew(folder, fresh);
    if (!fp)
        return errno;
    made = identityOf(fp);
    return writeLines(fp, lines, true);
}

struct renamestep {
    const char *from, *to;
    bool needed;  // else a name not there has nothing to move: a kept game not there yet
};

// Makes the renames in order. A step that cannot be made (a file that may not be renamed, or is
// held open by another program) undoes the steps before it, so every kept game stays where it
// was.
int renameAll(const modeFolder& folder, std::span<const renamestep> steps)
{
    bool done[4] = {};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const int error = renameName(folder, steps[i].from, steps[i].to);
        done[i] = error == 0;
        if (error == 0 || (error == ENOENT && !steps[i].needed))
            continue;
        for (std::size_t back = i; back-- > 0;)
            if (done[back])
                renameName(folder, steps[back].to, steps[back].from);
        return error;
    }
    return 0;
}

// The new file becomes 1 and the older games move back by renames that replace nothing: the
// oldest to its name aside, 2 to 3, 1 to 2 and the new file to 1.
int rotate(const modeFolder& folder)
{
    removeName(folder, aside);  // the game before's oldest: no take-back can reach that game now
    if (isFolder(folder, "3.txt"))
        return EISDIR;  // no game of ours, and it would not be put aside
    const renamestep steps[] = {{"3.txt", aside, false}, {"2.txt", "3.txt", false}, {"1.txt", "2.txt", false},
                                {fresh, "1.txt", true}};
    return renameAll(folder, steps);
}

// The renames of rotate backwards: the game's own file out of the way, 2 to 1, 3 to 2 and the
// oldest back to 3; each kept game moves back exactly when its start moved it. The game's file
// goes only once every kept game is back.
int unrotate(const modeFolder& folder)
{
    removeName(folder, fresh);
    const renamestep steps[] = {{"1.txt", fresh, true}, {"2.txt", "1.txt", false}, {"3.txt", "2.txt", false},
                                {aside, "3.txt", false}};
    const int error = renameAll(folder, steps);
    if (error == 0)
        removeName(folder, fresh);
    return error;
}

// 1 is no longer the file the game's record is in.
constexpr int notOurs = -2;

// 0 when 1 is the file `own`, else notOurs or why it cannot be looked at (an errno value).
int ownRecord(const modeFolder& folder, const fileIdentity& own)
{
    FILE* fp = openRead(folder, "1.txt");
    if (!fp)
        return errno;
    const bool same = identityOf(fp) == own;
    std::fclose(fp);
    return same ? 0 : notOurs;
}

// The start a take-back left undone, undone before the mode's next start moves anything: the
// file it left at 1 would push a kept game out. Nothing to undo once another file has taken 1.
int undoLeftStart(const std::string& mode, const modeFolder& folder)
{
    const auto left = undoLeft.find(mode);
    if (left == undoLeft.end())
        return 0;
    int error = ownRecord(folder, left->second);
    if (error == 0)
        error = unrotate(folder);
    else if (error == notOurs || error == ENOENT)
        error = 0;
    if (error == 0)
        undoLeft.erase(left);
    return error;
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
    if (error == 0)
        error = undoLeftStart(mode, folder);
    if (error == 0) {
        error = writeNew(folder, {lines.begin(), lines.size()}, made);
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
    kept[mode] = {lines, lines.size()};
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
        error = writeLines(fp, {&line, 1}, false);
    if (error != 0) {
        lose(mode, error, "这一局后面的棋步不会被记录。");
        return;
    }
    kept[mode].lines.push_back(line);
    if (recordChanged)
        recordChanged({recordPath(mode, 1)});
}

void takeBackRecord(const char* mode, int moves)
{
    const auto game = kept.find(mode);
    const auto made = written.find(mode);
    if (unrecorded[mode] || game == kept.end() || made == written.end() || moves < 0 ||
        game->second.lines.size() <= std::size_t(moves))
        return;  // no record of the game's own, or none of the moves taken back in it
    const char* const what = "悔棋未记入棋谱，这一局后面的棋步不会被记录。";
    if (recordHeld && !recordHeld()) {
        lose(mode, "the records' folder is no longer this copy's", "棋谱文件夹已不在，或已由另一个五子棋使用", what);
        return;
    }
    modeFolder folder;
    int error = reachFolder(recordFolder, mode, false, folder);
    if (error == 0)
        error = ownRecord(folder, made->second);
    if (error == notOurs) {
        lose(mode, "another file has taken the record's place", "棋谱文件已不是这一局的", what);
        return;
    }
    const bool beforeStart = std::size_t(moves) < game->second.opened;
    fileIdentity rewritten;
    if (error == 0 && beforeStart) {
        error = unrotate(folder);
        if (error != 0)
            undoLeft[mode] = made->second;
    } else if (error == 0) {
        // The lines left go to a new file, which takes 1's place only once they are safely there:
        // a full disk leaves the old 1 whole.
        error = writeNew(folder, {game->second.lines.data(), std::size_t(moves)}, rewritten);
        if (error == 0)
            error = renameName(folder, fresh, "1.txt");
        if (error != 0)
            removeName(folder, fresh);
    }
    if (error != 0) {
        lose(mode, error, what);
        return;
    }
    if (beforeStart) {
        // As before the game's first stone: the next stone starts its record again.
        unrecorded[mode] = true;
        written.erase(made);
        kept.erase(game);
        if (recordChanged)
            recordChanged({recordPath(mode, 1), recordPath(mode, 2), recordPath(mode, 3)});
        return;
    }
    made->second = rewritten;
    game->second.lines.resize(std::size_t(moves));
    if (recordChanged)
        recordChanged({recordPath(mode, 1)});
}

void forgetLostRecords()
{
    unrecorded.clear();
    written.clear();
    kept.clear();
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
