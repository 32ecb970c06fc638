// The position analyser: reads positions from standard input and prints the machine's answer to
// each as soon as it is read, one line "code x y" per position ("-1 -1 -1" for a full board).
//
// A position is 15 lines of 15 characters, line = y (0 top), character = x (0 left): '.' empty,
// 'X' or 'x' black, 'O' or 'o' white; positions are separated by a blank line.
// Options: --player 1|2 (the side to play, default 2), --step N (default: the stones on the
// board), --draw low|high (pin the random pick to a second of that draw; default: the clock).
// Exit status 2 on a malformed position (after the answers to the positions before it) or a bad
// option, 1 when the input cannot be read or the answers cannot be written, else 0.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "chooser/choose.h"
#include "chooser/eplay.h"
#include "core/state.h"
#include "tools/stdio.h"

namespace {

const char* usage = "usage: gomoku-analyse [--player 1|2] [--step N] [--draw low|high] < positions\n";

[[noreturn]] void fail(const std::string& message, int status = 2)
{
    std::fprintf(stderr, "gomoku-analyse: %s\n", message.c_str());
    std::exit(status);
}

void written()
{
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        fail(std::string("cannot write the answers: ") + std::strerror(errno), 1);
}

// Splits bytes into UTF-8 characters as they come; a byte that fits no character is one of its own.
struct utf8split {
    int due = 0;  // continuation bytes still expected
    bool starts(unsigned char b)
    {
        if (due > 0 && (b & 0xC0) == 0x80) {
            --due;
            return false;
        }
        due = b >= 0xF8 ? 0 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        return true;
    }
};

// A character as a message shows it: printable ASCII and whole UTF-8 characters as they are,
// anything else as \xNN, so a message never carries control bytes to the terminal.
std::string shown(const std::string& character)
{
    const auto b = [&](size_t i) { return (unsigned char)character[i]; };
    const size_t want = b(0) >= 0xF8 ? 0 : b(0) >= 0xF0 ? 4 : b(0) >= 0xE0 ? 3 : b(0) >= 0xC2 ? 2 : 0;
    if (character.size() == 1 && b(0) >= 0x20 && b(0) < 0x7F)
        return character == "'" || character == "\\" ? "\\" + character : character;
    if (want > 1 && character.size() == want && !(want == 2 && b(0) == 0xC2 && b(1) < 0xA0))
        return character;
    std::string text;
    for (size_t i = 0; i < character.size(); ++i) {
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02X", b(i));
        text += hex;
    }
    return text;
}

std::vector<std::string> characters(const std::string& text)
{
    std::vector<std::string> list;
    utf8split split;
    for (char c : text) {
        if (split.starts((unsigned char)c))
            list.emplace_back();
        list.back() += c;
    }
    return list;
}

std::string quoted(const std::string& text)
{
    std::string q = "'";
    for (const std::string& c : characters(text))
        q += shown(c);
    return q + "'";
}

// One line of input: its first characters (enough for a row and one more) and how many it has,
// so a line of any length costs the same memory.
struct inputline {
    std::vector<std::string> head;
    long long length = 0;
};

// False at the end of the input. A line ending in CR LF counts as ending in LF.
bool readLine(inputline& line)
{
    line.head.clear();
    line.length = 0;
    utf8split split;
    int c;
    int last = EOF;
    bool any = false;
    while ((c = std::getc(stdin)) != EOF && c != '\n') {
        any = true;
        last = c;
        if (split.starts((unsigned char)c)) {
            ++line.length;
            if (line.head.size() < 16)
                line.head.emplace_back();
            else
                continue;
        } else if (line.length > 16) {
            continue;
        }
        line.head.back() += char(c);
    }
    if (std::ferror(stdin))
        fail(std::string("cannot read the input: ") + std::strerror(errno), 1);
    if (last == '\r') {
        --line.length;
        if (line.length < 16)
            line.head.pop_back();
    }
    return any || c == '\n';
}

int stone(const std::string& c)
{
    if (c == ".")
        return 0;
    if (c == "X" || c == "x")
        return 2;
    if (c == "O" || c == "o")
        return 1;
    return -1;
}

std::string at(int line) { return "line " + std::to_string(line) + ": "; }

void answer(const int cells[15][15], int playe, std::optional<int> steps)
{
    for (int x = 0; x < 15; ++x)
        for (int y = 0; y < 15; ++y)
            chessBord[x][y] = cells[x][y];
    step = steps.value_or(stonesOnBoard());
    const int cell = eplay(playe);
    if (cell < 0)
        std::printf("-1 -1 -1\n");
    else
        std::printf("%d %d %d\n", cell, cell % 15, cell / 15);
    written();  // at once: a caller may wait for this answer before sending the next position
}

// Reads the positions one by one and answers each as soon as its last row is read.
void analyse(int playe, std::optional<int> steps)
{
    int cells[15][15];
    int number = 0;     // lines read
    int rows = 0;       // rows read of the position in progress
    int first = 0;      // the line where it starts
    int lastRow = -1;   // the line of the last row of the position before
    const auto incomplete = [&] {
        return "the position that starts at line " + std::to_string(first) + " has only " +
               std::to_string(rows) + " of its 15 rows";
    };
    for (inputline line; readLine(line);) {
        ++number;
        if (line.length == 0) {
            if (rows != 0)
                fail(at(number) + incomplete());
            continue;
        }
        if (rows == 0) {
            if (lastRow == number - 1)
                fail(at(number) + "expected a blank line between positions");
            first = number;
        }
        if (line.length != 15)
            fail(at(number) + "a row has 15 cells, this one has " + std::to_string(line.length) + " characters");
        for (int x = 0; x < 15; ++x) {
            cells[x][rows] = stone(line.head[x]);
            if (cells[x][rows] < 0)
                fail(at(number) + "character " + std::to_string(x + 1) + ", " + quoted(line.head[x]) +
                     ", is not a cell ('.', 'X', 'x', 'O' or 'o')");
        }
        if (++rows == 15) {
            answer(cells, playe, steps);
            rows = 0;
            lastRow = number;
        }
    }
    if (rows != 0)
        fail(at(number) + "the input ends early: " + incomplete());
}

// A whole non-negative number, or nothing.
std::optional<int> count(const char* text)
{
    if (*text == '\0' || std::strlen(text) > 9)
        return std::nullopt;
    int n = 0;
    for (const char* c = text; *c; ++c) {
        if (*c < '0' || *c > '9')
            return std::nullopt;
        n = n * 10 + (*c - '0');
    }
    return n;
}

}  // namespace

int main(int argc, char** argv)
{
    binaryStdio();
    int playe = 2;
    std::optional<int> steps;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            std::fputs(usage, stdout);
            written();
            return 0;
        }
        if (option != "--player" && option != "--step" && option != "--draw")
            fail("unknown option " + quoted(option) + "\n" + usage);
        if (i + 1 == argc)
            fail(option + " needs a value\n" + usage);
        const std::string value = argv[++i];
        if (option == "--player") {
            if (value != "1" && value != "2")
                fail("--player is 1 (white) or 2 (black), not " + quoted(value));
            playe = value[0] - '0';
        } else if (option == "--step") {
            steps = count(value.c_str());
            if (!steps)
                fail("--step is a move count (0 or more), not " + quoted(value));
        } else {
            if (value != "low" && value != "high")
                fail("--draw is low or high, not " + quoted(value));
            pinSecond(secondWithDraw(value == "high"));
        }
    }
    analyse(playe, steps);
    if (std::fclose(stdout) != 0)
        fail(std::string("cannot write the answers: ") + std::strerror(errno), 1);
    return 0;
}
