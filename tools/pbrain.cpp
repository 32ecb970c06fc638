// pbrain-gomoku: the machine player behind the Gomocup brain protocol, so that it can play in
// gomoku managers and tournaments. One command a line on standard input, answers on standard
// output. The brain always plays five-or-more on the 15x15 board, like the game.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chooser/eplay.h"
#include "core/state.h"

namespace {

struct cell {
    int x, y;
};

bool started;        // a START 15 came: the board exists
int me;              // our stone code, 0 until the first move tells the colours
bool inBoard;        // between BOARD and DONE
std::string boardError;  // the first fault inside BOARD, answered at DONE
struct boardStone {
    cell at;
    int who;  // 1 ours, 2 the opponent's, 3 a continuous-game mark
};
std::vector<boardStone> boardStones;

void say(const std::string& line) { std::cout << line << '\n' << std::flush; }

std::string_view trim(std::string_view s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

std::optional<int> number(std::string_view s)
{
    s = trim(s);
    int n = 0;
    auto [end, fault] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (s.empty() || fault != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return n;
}

// "a,b,c..." split at commas into whole numbers; nullopt unless there are exactly `count` of them.
std::optional<std::vector<int>> numbers(std::string_view s, size_t count)
{
    std::vector<int> out;
    while (true) {
        size_t comma = s.find(',');
        auto n = number(s.substr(0, comma));
        if (!n)
            return std::nullopt;
        out.push_back(*n);
        if (comma == std::string_view::npos)
            break;
        s.remove_prefix(comma + 1);
    }
    if (out.size() != count)
        return std::nullopt;
    return out;
}

// The cell named by "x,y", or the reason it names none.
std::optional<cell> cellAt(std::string_view arg, std::string& reason)
{
    auto xy = numbers(arg, 2);
    if (!xy) {
        reason = "expected x,y";
        return std::nullopt;
    }
    if (!onBoard((*xy)[0], (*xy)[1])) {
        reason = "cell outside the 15x15 board";
        return std::nullopt;
    }
    return cell{(*xy)[0], (*xy)[1]};
}

void newBoard()
{
    clearstate();
    me = 0;
}

// Our move from the machine player, placed on our board.
void play()
{
    int code = eplay(me);
    if (code == -1)
        return say("ERROR the board is full");
    if (code < 0 || code > 224 || chessBord[code % 15][code / 15] != 0)
        return say("ERROR the machine player chose no empty cell");
    chessBord[code % 15][code / 15] = me;
    ++step;
    say(std::to_string(code % 15) + "," + std::to_string(code / 15));
}

void start(std::string_view arg)
{
    auto size = number(arg);
    if (!size)
        return say("ERROR START needs the board size");
    if (*size != 15)
        return say("ERROR only the 15x15 board is supported");
    started = true;
    newBoard();
    say("OK");
}

void begin(std::string_view)
{
    if (step != 0)
        return say("ERROR BEGIN needs an empty board");
    me = 2;  // whoever begins plays black
    play();
}

void turn(std::string_view arg)
{
    std::string reason;
    auto at = cellAt(arg, reason);
    if (!at)
        return say("ERROR " + reason);
    if (chessBord[at->x][at->y] != 0)
        return say("ERROR that cell is taken");
    if (me == 0)
        me = 1;  // the opponent opened, so the opponent is black
    chessBord[at->x][at->y] = 3 - me;
    ++step;
    play();
}

void board(std::string_view)
{
    inBoard = true;
    boardError.clear();
    boardStones.clear();
    if (!started)
        boardError = "START comes first";
}

void boardLine(std::string_view line)
{
    if (!boardError.empty())
        return;
    auto xyw = numbers(line, 3);
    if (!xyw) {
        boardError = "expected x,y,who in BOARD";
        return;
    }
    int x = (*xyw)[0], y = (*xyw)[1], who = (*xyw)[2];
    if (!onBoard(x, y))
        boardError = "cell outside the 15x15 board";
    else if (who < 1 || who > 3)
        boardError = "who must be 1, 2 or 3";
    else if (std::any_of(boardStones.begin(), boardStones.end(),
                         [&](const boardStone& s) { return s.at.x == x && s.at.y == y; }))
        boardError = "a cell given twice in BOARD";
    else
        boardStones.push_back({{x, y}, who});
}

// Black moves first, so equal counts leave black to move and one more opponent's stone leaves
// white. A 3 (a continuous-game mark) is a cell nobody may play: it stands on our board as an
// opponent's stone, but it is no move of either side, so it is left out of the count.
void done()
{
    inBoard = false;
    if (!boardError.empty())
        return say("ERROR " + boardError);
    auto count = [&](int who) {
        return std::count_if(boardStones.begin(), boardStones.end(),
                             [&](const boardStone& s) { return s.who == who; });
    };
    long ours = count(1), theirs = count(2);
    if (ours != theirs && ours + 1 != theirs)
        return say("ERROR the stone counts do not fit black moving first");
    newBoard();
    me = ours == theirs ? 2 : 1;
    for (const auto& s : boardStones)
        chessBord[s.at.x][s.at.y] = s.who == 1 ? me : 3 - me;
    step = static_cast<int>(boardStones.size());
    play();
}

void takeback(std::string_view arg)
{
    std::string reason;
    auto at = cellAt(arg, reason);
    if (!at)
        return say("ERROR " + reason);
    if (chessBord[at->x][at->y] == 0)
        return say("ERROR no stone there to take back");
    chessBord[at->x][at->y] = 0;
    --step;
    if (step == 0)
        me = 0;  // an empty board has no colours yet: the next BEGIN or TURN tells them again
    say("OK");
}

void restart(std::string_view)
{
    newBoard();
    say("OK");
}

// Everything but the rule is a hint for programs that think longer; ours answers at once.
void info(std::string_view arg)
{
    arg = trim(arg);
    size_t space = arg.find(' ');
    if (arg.substr(0, space) != "rule" || space == std::string_view::npos)
        return;
    auto rule = number(arg.substr(space + 1));
    constexpr int continuous = 2;  // the only flag that keeps five-or-more
    if (rule && (*rule & ~continuous) != 0)
        say("MESSAGE the brain plays five-or-more (free style)");
}

void about(std::string_view)
{
    say(R"(name="gomoku-machine", version="1.0", author="gomoku team")");
}

struct command {
    std::string_view name;
    bool needsBoard;
    void (*run)(std::string_view arg);
};

constexpr command commands[] = {
    {"START", false, start},   {"BEGIN", true, begin},     {"TURN", true, turn},
    {"BOARD", false, board},   {"TAKEBACK", true, takeback}, {"RESTART", true, restart},
    {"INFO", false, info},     {"ABOUT", false, about},
};

// Returns false when the conversation is over.
bool answer(std::string_view line)
{
    line = trim(line);  // also drops the CR of a CR LF line end
    size_t space = line.find(' ');
    std::string name(line.substr(0, space));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    std::string_view arg = space == std::string_view::npos ? "" : line.substr(space + 1);

    if (name == "END")
        return false;
    if (line.empty())
        return true;
    if (inBoard) {
        if (name == "DONE")
            done();
        else
            boardLine(line);
        return true;
    }
    for (const auto& c : commands)
        if (c.name == name) {
            if (c.needsBoard && !started)
                say("ERROR START comes first");
            else
                c.run(arg);
            return true;
        }
    say("ERROR unknown command " + name);
    return true;
}

}  // namespace

int main()
{
    std::ios::sync_with_stdio(false);
    std::string line;
    while (std::getline(std::cin, line))
        if (!answer(line))
            break;
    return 0;
}
