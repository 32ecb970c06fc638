// The game converter: reads a game in any of the forms it travels in (the form told by its
// content) from a file or standard input ("-") and writes it in the form asked for.
//
//   gomoku-record FILE|- --to txt|psq|sgf|moves|link
//
// txt is the game's own record ("n x y state" a line), psq Piskvork's, sgf the Smart Game Format
// with GM[4], moves the move string ("h8i9j10"), link the game's page with the move string after
// '#'. Exit status 2 when the input is no game that the board can hold (the reason, in Chinese,
// on standard error), a bad option, or a link asked of a build that names no page; 1 when the
// input cannot be read or the output cannot be written; else 0.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/forms.h"
#include "core/reasons.h"
#include "tools/stdio.h"

namespace {

const char* usage = "usage: gomoku-record FILE|- --to txt|psq|sgf|moves|link\n";

[[noreturn]] void fail(int status, const std::string& text)
{
    std::fputs(("gomoku-record: " + text + "\n").c_str(), stderr);
    std::exit(status);
}

// At most one byte past the longest game text: enough to know that it is too long.
std::string readAll(std::FILE* fp)
{
    std::string text;
    char buffer[16384];
    while (text.size() <= gameTextLimit) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, fp);
        text.append(buffer, n);
        if (n < sizeof buffer)
            break;
    }
    return text.substr(0, gameTextLimit + 1);
}

}  // namespace

int main(int argc, char** argv)
{
    // Every byte of the input as it is, and the reasons in the console as UTF-8.
    binaryStdio();
    utf8Console();
    std::string input, to;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(usage, stdout);
            return 0;
        }
        if (arg == "--to" && i + 1 < argc)
            to = argv[++i];
        else if (input.empty() && (arg == "-" || arg[0] != '-'))
            input = arg;
        else
            fail(2, "unexpected argument \"" + arg + "\"\n" + usage);
    }
    const struct {
        const char* name;
        gameform form;
    } forms[] = {{"txt", formRecord}, {"psq", formPsq}, {"sgf", formSgf}, {"moves", formMoves}, {"link", formLink}};
    const auto* chosen = std::find_if(std::begin(forms), std::end(forms), [&](const auto& f) { return to == f.name; });
    if (input.empty() || chosen == std::end(forms))
        fail(2, usage);
    if (chosen->form == formLink && pageAddress[0] == '\0')
        fail(2, "这个版本没有设网页地址（GOMOKU_PAGE_ADDRESS），写不出链接；可以用 --to moves");

    std::FILE* fp = input == "-" ? stdin : std::fopen(input.c_str(), "rb");
    if (!fp)
        fail(1, "打不开 " + input + "（" + reasonText(errno) + "）");
    const std::string text = readAll(fp);
    const bool readFault = std::ferror(fp);
    if (fp != stdin)
        std::fclose(fp);
    if (readFault)
        fail(1, "读不了 " + input);

    travelgame game;
    const std::string reason = readGame(text, game);
    if (!reason.empty())
        fail(2, reason);
    std::string out = writeGame(game, chosen->form);
    if (chosen->form == formMoves || chosen->form == formLink)
        out += "\n";
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0)
        fail(1, "写不出结果（" + reasonText(errno) + "）");
    return 0;
}
