// The Gomocup brain protocol, one command a line on standard input and answers on standard
// output, shared by the brains: each gives its move choice and takes the manager's hints.
// Standard C++, the streams as bytes (tools/stdio.h).
#include "tools/brainprotocol.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/stdio.h"

namespace {

const brainHooks* hooks;

struct cell {
    int x, y;
};

// A command line is at most this long; the rest of a longer one is read and dropped, so that
// whatever arrives, the brain's memory stays the same.
constexpr std::size_t longestLine = 64 * 1024;
// Of a command the brain does not know, only this much of its name is said back.
constexpr std::size_t shownName = 24;

std::optional<grid> board;  // from START on
int moves;                  // stones and continuous-game marks on the board
int me;                     // our stone code, 0 until the first move tells the colours
bool inBoard;               // between BOARD and DONE
std::string boardError;     // the first fault inside BOARD, answered at DONE
struct boardStone {
    cell at;
    int who;  // 1 ours, 2 the opponent's, 3 a continuous-game mark
};
std::vector<boardStone> boardStones;  // at most one per cell of the board
bool inUnknown;    // the lines after a command we do not know, up to its DONE
bool ruleMessage;  // the rule asked for is not ours: say so before our next answer

void say(const std::string& line)
{
    // A MESSAGE must not come while the manager is still sending INFO: it waits for our answer
    // to the next command.
    if (ruleMessage)
        std::cout << "MESSAGE the brain plays five-or-more (free style) only\n";
    ruleMessage = false;
    std::cout << line << '\n' << std::flush;
}

bool inside(int x, int y)
{
    return x >= 0 && x < board->size && y >= 0 && y < board->size;
}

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
    if (!inside((*xy)[0], (*xy)[1])) {
        reason = "cell outside the board";
        return std::nullopt;
    }
    return cell{(*xy)[0], (*xy)[1]};
}

void newBoard(int size)
{
    board.emplace(size);
    moves = 0;
    me = 0;
}

// Our move from the brain's player, placed on our board.
void play()
{
    const int size = board->size;
    const int code = hooks->choose(*board, me, moves);
    if (code == -1)
        return say("ERROR the board is full");
    const int x = code % size, y = code / size;
    if (code < 0 || code >= size * size || (*board)(x, y) != 0)
        return say("ERROR the machine player chose no empty cell");
    board->put(x, y, me);
    ++moves;
    say(std::to_string(x) + "," + std::to_string(y));
}

void startOn(int size)
{
    if (size < 5 || size > grid::maxSize)
        return say("ERROR the board size must be 5 to " + std::to_string(grid::maxSize));
    newBoard(size);
    say("OK");
}

void start(std::string_view arg)
{
    auto size = number(arg);
    if (!size)
        return say("ERROR START needs the board size");
    startOn(*size);
}

void rectstart(std::string_view arg)
{
    auto sides = numbers(arg, 2);
    if (!sides)
        return say("ERROR RECTSTART needs width,height");
    if ((*sides)[0] != (*sides)[1])
        return say("ERROR only square boards are played");
    startOn((*sides)[0]);
}

void begin(std::string_view)
{
    if (moves != 0)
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
    if ((*board)(at->x, at->y) != 0)
        return say("ERROR that cell is taken");
    if (me == 0)
        me = 1;  // the opponent opened, so the opponent is black
    board->put(at->x, at->y, 3 - me);
    ++moves;
    play();
}

void readBoard(std::string_view)
{
    inBoard = true;
    boardError.clear();
    boardStones.clear();
    if (!board)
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
    if (!inside(x, y))
        boardError = "cell outside the board";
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
    newBoard(board->size);
    me = ours == theirs ? 2 : 1;
    for (const auto& s : boardStones)
        board->put(s.at.x, s.at.y, s.who == 1 ? me : 3 - me);
    moves = static_cast<int>(boardStones.size());
    play();
}

void takeback(std::string_view arg)
{
    std::string reason;
    auto at = cellAt(arg, reason);
    if (!at)
        return say("ERROR " + reason);
    if ((*board)(at->x, at->y) == 0)
        return say("ERROR no stone there to take back");
    board->put(at->x, at->y, 0);
    --moves;
    if (moves == 0)
        me = 0;  // an empty board has no colours yet: the next BEGIN or TURN tells them again
    say("OK");
}

void restart(std::string_view)
{
    newBoard(board->size);
    say("OK");
}

// The rule is ours to check; everything else (the time limits, the memory limit, the game type,
// the folder) is for the player to take or leave.
void info(std::string_view arg)
{
    arg = trim(arg);
    size_t space = arg.find(' ');
    const std::string_view key = arg.substr(0, space);
    const std::string_view value = space == std::string_view::npos ? "" : trim(arg.substr(space + 1));
    if (key != "rule") {
        if (hooks->info)
            hooks->info(key, value);
        return;
    }
    if (space == std::string_view::npos)
        return;
    auto rule = number(value);
    constexpr int continuous = 2;  // the only flag that keeps five-or-more
    if (rule)
        ruleMessage = (*rule & ~continuous) != 0;
}

void about(std::string_view) { say(hooks->about); }

struct command {
    std::string_view name;
    bool needsBoard;
    void (*run)(std::string_view arg);
};

constexpr command commands[] = {
    {"START", false, start},         {"RECTSTART", false, rectstart}, {"BEGIN", true, begin},
    {"TURN", true, turn},            {"BOARD", false, readBoard},     {"TAKEBACK", true, takeback},
    {"RESTART", true, restart},      {"INFO", false, info},           {"ABOUT", false, about},
};

// The lines of a multi-line command: numbers and commas only.
bool numbersOnly(std::string_view line)
{
    return std::all_of(line.begin(), line.end(), [](unsigned char c) {
        return std::isdigit(c) || c == ',' || c == '-' || c == ' ' || c == '\t';
    });
}

// The name of a command we do not know, short and printable, to be said back.
std::string shown(std::string_view name)
{
    std::string out(name.substr(0, shownName));
    for (char& c : out)
        if (!std::isprint(static_cast<unsigned char>(c)))
            c = '?';
    return name.size() > shownName ? out + "..." : out;
}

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
    // A multi-line command we do not know (SWAP2BOARD and the like) was answered at its first
    // line: its lines of numbers and its DONE are passed over.
    if (inUnknown) {
        inUnknown = name != "DONE" && numbersOnly(line);
        if (name == "DONE" || inUnknown)
            return true;
    }
    if (inBoard) {
        if (name == "DONE")
            done();
        else
            boardLine(line);
        return true;
    }
    for (const auto& c : commands)
        if (c.name == name) {
            if (c.needsBoard && !board)
                say("ERROR START comes first");
            else
                c.run(arg);
            return true;
        }
    say("UNKNOWN " + shown(name));
    inUnknown = true;
    return true;
}

// A line longer than longestLine is judged by what it is: too long, whatever it says.
void tooLong()
{
    if (inBoard) {
        if (boardError.empty())
            boardError = "a line longer than 64 KiB in BOARD";
        return;
    }
    say("ERROR a line longer than 64 KiB was dropped");
}

}  // namespace

int runBrain(const brainHooks& with)
{
    hooks = &with;
    binaryStdio();
    std::ios::sync_with_stdio(false);
    static char line[longestLine + 1];
    while (true) {
        std::cin.getline(line, sizeof line);
        if (std::cin.bad() || (std::cin.fail() && std::cin.eof()))
            break;
        if (std::cin.fail()) {  // the line did not fit: drop the rest of it
            std::cin.clear();
            std::cin.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
            tooLong();
            continue;
        }
        if (!answer(line))
            break;
    }
    return 0;
}
