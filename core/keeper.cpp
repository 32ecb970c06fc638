#include "core/keeper.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/files.h"
#include "core/reasons.h"
#include "core/records.h"

namespace {
std::string utf8(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

recordSystem parts;  // the system's, kept for the notes

int hold(const std::filesystem::path& folder) { return parts.heldAlready ? 0 : holdFolder(folder); }
bool stillHeld(const std::filesystem::path& folder) { return parts.heldAlready || folderStillHeld(folder); }
std::filesystem::path base;  // the folder that holds the records' txt/
bool holding;  // a folder was taken, and has not been lost to another copy
std::string logged;  // the standard-error line and the box for the first record
std::string note;
void tell()
{
    std::fputs(logged.c_str(), stderr);
    std::fflush(stderr);  // Windows' C library keeps a window program's standard error in a buffer
    parts.notice(note);
}

// Asked before each line of a game: the hold this copy took and has not lost.
bool stillOurs() { return !holding || stillHeld(base); }

[[noreturn]] void endHere(const std::filesystem::path& folder)
{
    std::fprintf(stderr, "gomoku: another copy of the game keeps the records in %s; this one ends\n",
                 utf8(folder).c_str());
    parts.notice("五子棋已在运行");
    std::exit(0);
}
}  // namespace

void keepRecords(const recordSystem& system)
{
    parts = system;
    base.clear();
    recordHeld = stillOurs;
    const int here = hold({});
    holding = here == 0;
    if (here == 0)
        return;
    if (here < 0)
        endHere("txt");
    const std::filesystem::path own = system.playerFolder();
    const int there = own.empty() ? here : hold(own);
    if (there < 0)
        endHere(own / "txt");
    if (there == 0) {
        base = own;
        holding = true;
        recordFolder = own;
        logged = "gomoku: cannot write txt: " + std::string(std::strerror(here)) + "; the records go to " +
               utf8(own / "txt") + "\n";
        note = "棋谱无法存入游戏所在的文件夹（" + reasonText(here) + "），改存在：\n" + utf8(own / "txt");
    } else {
        // The working folder's reason: that is where the player looks for the records.
        recordFault = here;
        logged.clear();  // the lost records say it, with their reason
        note = "棋谱无法保存（" + reasonText(here) + "），这次玩的棋局不会被记录。";
    }
    recordNote = tell;
}

void checkRecords()
{
    if (!holding || stillHeld(base))
        return;
    const int again = hold(base);
    if (again == 0)
        return;
    holding = false;
    const std::filesystem::path folder = base / "txt";
    if (again < 0) {
        recordFault = EBUSY;
        std::fprintf(stderr, "gomoku: another copy of the game keeps the records in %s now; this one records no more\n",
                     utf8(folder).c_str());
        parts.notice("棋谱文件夹已由另一个五子棋使用，这次玩的棋局不会被记录。");
    } else {
        recordFault = again;
        std::fprintf(stderr, "gomoku: cannot write %s: %s\n", utf8(folder).c_str(), std::strerror(again));
        parts.notice("棋谱无法保存（" + reasonText(again) + "），这次玩的棋局不会被记录。");
    }
}
