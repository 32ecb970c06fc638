// The position analyser: reads positions from standard input and prints the machine's answer to
// each, one line "code x y" per position ("-1 -1 -1" for a full board).
//
// A position is 15 lines of 15 characters, line = y (0 top), character = x (0 left): '.' empty,
// 'X' or 'x' black, 'O' or 'o' white; positions are separated by a blank line.
// Options: --player 1|2 (the side to play, default 2), --step N (default: the stones on the
// board), --draw low|high (pin the random pick to a second of that draw; default: the clock).
// Exit status 2 on a malformed position or a bad option, else 0.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "chooser/choose.h"
#include "chooser/eplay.h"
#include "core/state.h"

namespace {

struct position {
    int firstLine;      // where it starts in the input, from 1
    int cells[15][15];  // [x][y], stone codes
};

const char* usage =
    "usage: gomoku-analyse [--player 1|2] [--step N] [--draw low|high] < positions\n";

[[noreturn]] void fail(const std::string& message)
{
    std::cerr << "gomoku-analyse: " << message << '\n';
    std::exit(2);
}

int stone(char c)
{
    switch (c) {
    case '.': return 0;
    case 'X': case 'x': return 2;
    case 'O': case 'o': return 1;
    default: return -1;
    }
}

std::string at(int line)
{
    return "line " + std::to_string(line) + ": ";
}

std::vector<position> readPositions(std::istream& in)
{
    std::vector<position> positions;
    std::string line;
    int number = 0;
    int rows = 0;  // rows read of the position in progress
    const auto incomplete = [&] {
        return "the position that starts at line " + std::to_string(positions.back().firstLine) +
               " has only " + std::to_string(rows) + " of its 15 rows";
    };
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty()) {
            if (rows != 0)
                fail(at(number) + incomplete());
            continue;
        }
        if (rows == 0) {
            if (!positions.empty() && positions.back().firstLine + 15 == number)
                fail(at(number) + "expected a blank line between positions");
            positions.push_back({number, {}});
        }
        if (line.size() != 15)
            fail(at(number) + "a row has 15 cells, this one has " + std::to_string(line.size()) +
                 " characters");
        for (int x = 0; x < 15; ++x) {
            const int code = stone(line[x]);
            if (code < 0)
                fail(at(number) + "character " + std::to_string(x + 1) + ", '" + line[x] +
                     "', is not a cell ('.', 'X', 'x', 'O' or 'o')");
            positions.back().cells[x][rows] = code;
        }
        rows = (rows + 1) % 15;
    }
    if (rows != 0)
        fail(at(number) + "the input ends early: " + incomplete());
    return positions;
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
    int playe = 2;
    std::optional<int> steps;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            std::cout << usage;
            return 0;
        }
        if (option != "--player" && option != "--step" && option != "--draw")
            fail("unknown option '" + option + "'\n" + usage);
        if (i + 1 == argc)
            fail(option + " needs a value\n" + usage);
        const std::string value = argv[++i];
        if (option == "--player") {
            if (value != "1" && value != "2")
                fail("--player is 1 (white) or 2 (black), not '" + value + "'");
            playe = value[0] - '0';
        } else if (option == "--step") {
            steps = count(value.c_str());
            if (!steps)
                fail("--step is a move count (0 or more), not '" + value + "'");
        } else {
            if (value != "low" && value != "high")
                fail("--draw is low or high, not '" + value + "'");
            pinSecond(secondWithDraw(value == "high"));
        }
    }

    for (const position& pos : readPositions(std::cin)) {
        for (int x = 0; x < 15; ++x)
            for (int y = 0; y < 15; ++y)
                chessBord[x][y] = pos.cells[x][y];
        step = steps.value_or(stonesOnBoard());
        const int cell = eplay(playe);
        if (cell < 0)
            std::printf("-1 -1 -1\n");
        else
            std::printf("%d %d %d\n", cell, cell % 15, cell / 15);
    }
    return 0;
}
