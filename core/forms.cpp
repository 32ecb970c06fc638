#include "core/forms.h"

#include <cctype>
#include <cstdint>
#include <cstring>

#include "core/judge.h"
#include "core/state.h"

#ifndef GOMOKU_PAGE_ADDRESS
#define GOMOKU_PAGE_ADDRESS ""
#endif
const char* const pageAddress = GOMOKU_PAGE_ADDRESS;

namespace {

const char* const sizeOnly = "只能打开 15 × 15 的棋局";
const char* const notAGame = "看不出这是棋谱：要棋步（如 h8i9j10）、链接、.psq、SGF 或本游戏的棋谱文件";
const char* const tooLong = "棋谱太大，超过 256 KB，没有读";

// A game never has more than 225 stones: more moves than that are refused as soon as one more
// is read, so a long text never becomes a long list.
constexpr std::size_t mostMoves = 225;

std::string nth(std::size_t i) { return "第 " + std::to_string(i + 1) + " 步"; }

// The game's own judgement reads the board and the move count of the game on show: both are lent
// to the reading and given back as they were.
struct lentboard {
    int32_t board[15][15];
    int32_t steps;
    lentboard()
    {
        std::memcpy(board, chessBord, sizeof board);
        steps = step;
        std::memset(chessBord, 0, sizeof chessBord);
    }
    ~lentboard()
    {
        std::memcpy(chessBord, board, sizeof board);
        step = steps;
    }
};

// Places the moves in order and judges each as the two-player screen does: before it is counted,
// so a full board without five is a draw. Empty when every move stands.
std::string judged(travelgame& game)
{
    if (game.moves.empty())
        return "里面没有棋步";
    if (game.moves.size() > mostMoves)
        return "棋步超过 225 步";
    lentboard lent;
    game.result = 0;
    for (std::size_t i = 0; i < game.moves.size(); ++i) {
        const auto [x, y] = game.moves[i];
        if (!onBoard(x, y))
            return nth(i) + "不在棋盘上";
        if (chessBord[x][y] != 0)
            return nth(i) + "下在已有棋子的地方";
        if (game.result != 0)
            return nth(i) + "在五连之后，棋局已经结束";
        const int side = i % 2 == 0 ? 2 : 1;
        chessBord[x][y] = side;
        step = int32_t(i);
        const int judgement = judgeWiner(x, y);
        game.result = judgement == 1 ? (side == 2 ? 1 : 2) : judgement == 2 ? 3 : 0;
    }
    return "";
}

// One more move, unless the game already holds more than a board can.
bool add(travelgame& game, int x, int y)
{
    if (game.moves.size() > mostMoves)
        return false;
    game.moves.push_back({x, y});
    return true;
}

bool startsWith(const std::string& text, std::size_t at, const char* word)
{
    for (std::size_t i = 0; word[i]; ++i)
        if (at + i >= text.size() || std::tolower((unsigned char)text[at + i]) != (unsigned char)word[i])
            return false;
    return true;
}

// A decimal number of at most six digits at text[at], moved past; false when none is there.
bool number(const std::string& text, std::size_t& at, int& value)
{
    std::size_t i = at;
    bool negative = i < text.size() && text[i] == '-';
    if (negative)
        ++i;
    const std::size_t first = i;
    value = 0;
    while (i < text.size() && std::isdigit((unsigned char)text[i]) && i - first < 6)
        value = value * 10 + (text[i++] - '0');
    if (i == first || (i < text.size() && std::isdigit((unsigned char)text[i])))
        return false;
    value = negative ? -value : value;
    at = i;
    return true;
}

bool blank(char c) { return std::isspace((unsigned char)c) != 0; }

// Cells as players write them, one after another, spaces and commas between them allowed:
// "h8i9j10", "H8 I9 J10". A letter past o or a row past 15 is read, and found off the board.
std::string readMoves(const std::string& text, travelgame& game)
{
    std::size_t at = 0;
    for (;;) {
        while (at < text.size() && (blank(text[at]) || text[at] == ','))
            ++at;
        if (at == text.size())
            return "";
        const char letter = char(std::tolower((unsigned char)text[at]));
        if (letter < 'a' || letter > 'z')
            return notAGame;
        ++at;
        int row;
        if (!number(text, at, row) || row < 0)
            return notAGame;
        if (!add(game, letter - 'a', 15 - row))
            return "棋步超过 225 步";
    }
}

std::string readLink(const std::string& text, travelgame& game)
{
    // The game copies a link with its move string on the next line: the link alone counts.
    const std::size_t hash = text.find('#');
    std::size_t end = text.find_first_of("\r\n", hash);
    const std::string moves = text.substr(hash + 1, end == std::string::npos ? end : end - hash - 1);
    if (moves.find_first_not_of(" \t") == std::string::npos)
        return "链接里没有棋步";
    return readMoves(moves, game);
}

std::string line(const std::string& text, std::size_t& at)
{
    const std::size_t end = std::min(text.find('\n', at), text.size());
    std::string l = text.substr(at, end - at);
    at = end + 1;
    if (!l.empty() && l.back() == '\r')
        l.pop_back();
    return l;
}

// "Piskvorky 15x15, 11:11, 0", then "x,y,time" a move, 1-based from the top-left, then whatever
// the manager adds (the players, the result): the first line that is no move ends the moves.
std::string readPsq(const std::string& text, travelgame& game)
{
    std::size_t at = 0;
    const std::string head = line(text, at);
    std::size_t i = head.find(' ');
    int w = 0, h = 0;
    if (i == std::string::npos || !number(head, ++i, w) || i >= head.size() || std::tolower(head[i]) != 'x' ||
        !number(head, ++i, h) || w != 15 || h != 15)
        return sizeOnly;
    while (at < text.size()) {
        const std::string l = line(text, at);
        std::size_t p = 0;
        int x, y, time;
        if (!number(l, p, x) || p >= l.size() || l[p] != ',' || !number(l, ++p, y))
            break;
        if (p < l.size() && (l[p] != ',' || !number(l, ++p, time)))
            break;
        if (p != l.size())
            break;
        if (!add(game, x - 1, y - 1))
            return "棋步超过 225 步";
    }
    return "";
}

// The main line of an SGF game: its first node, then each first variation down to the first
// closing bracket. Property values are kept only as far as a move or a size needs.
std::string readSgf(const std::string& text, travelgame& game)
{
    std::size_t at = 0;
    bool gomoku = false;
    while (at < text.size()) {
        const char c = text[at];
        if (c == ')')
            break;
        if (c == '(' || c == ';' || blank(c)) {
            ++at;
            continue;
        }
        if (!std::isalpha((unsigned char)c))
            return "SGF 棋谱的格式有错";
        std::string name;
        while (at < text.size() && std::isalpha((unsigned char)text[at])) {
            if (std::isupper((unsigned char)text[at]) && name.size() < 8)
                name += text[at];  // old files write "GaMe" for GM
            ++at;
        }
        bool valued = false;
        for (;;) {
            while (at < text.size() && blank(text[at]))
                ++at;
            if (at == text.size() || text[at] != '[')
                break;
            valued = true;
            std::string value;
            for (++at; at < text.size() && text[at] != ']'; ++at) {
                if (text[at] == '\\')
                    ++at;
                if (at < text.size() && value.size() < 8)
                    value += text[at];
            }
            if (at >= text.size())
                return "SGF 棋谱不完整";
            ++at;
            if (name == "GM") {
                gomoku = value == "4";
                if (!gomoku)
                    return "这份 SGF 不是五子棋的棋谱（GM[4]）";
            } else if (name == "SZ" && value != "15" && value != "15:15") {
                return sizeOnly;
            } else if (name == "AB" || name == "AW" || name == "AE") {
                return "SGF 棋谱里有摆上去的棋子，只能打开一步一步下的棋局";
            } else if (name == "B" || name == "W") {
                if (!gomoku)
                    return "这份 SGF 不是五子棋的棋谱（GM[4]）";
                const std::size_t n = game.moves.size();
                if ((name == "B") != (n % 2 == 0))
                    return nth(n) + "颜色不对：黑棋先下，黑白轮流";
                const bool cell = value.size() == 2 && value[0] >= 'a' && value[0] <= 'o' && value[1] >= 'a' &&
                                  value[1] <= 'o';
                if (!add(game, cell ? value[0] - 'a' : -1, cell ? value[1] - 'a' : -1))
                    return "棋步超过 225 步";
            }
        }
        if (!valued)
            return "SGF 棋谱的格式有错";
    }
    if (!gomoku)
        return "这份 SGF 不是五子棋的棋谱（GM[4]）";
    return "";
}

// The game's own record: "n x y state" a move, any white space between. The state written is
// not believed; a last group cut short is left out, as the game's replay leaves it.
std::string readRecordText(const std::string& text, travelgame& game)
{
    std::size_t at = 0;
    for (;;) {
        int group[4];
        int read = 0;
        for (; read < 4; ++read) {
            while (at < text.size() && blank(text[at]))
                ++at;
            if (!number(text, at, group[read]))
                break;
            if (at < text.size() && !blank(text[at]))
                return notAGame;
        }
        if (read < 4) {
            while (at < text.size() && blank(text[at]))
                ++at;
            return at == text.size() ? "" : notAGame;
        }
        if (group[0] != int(game.moves.size()) + 1)
            return nth(game.moves.size()) + "的编号不对";
        if (!add(game, group[1], group[2]))
            return "棋步超过 225 步";
    }
}

}  // namespace

std::string cellText(int x, int y) { return char('a' + x) + std::to_string(15 - y); }

std::string readGame(const std::string& text, travelgame& game)
{
    game = {};
    if (text.size() > gameTextLimit)
        return tooLong;
    std::size_t from = startsWith(text, 0, "\xef\xbb\xbf") ? 3 : 0;  // a byte-order mark some editors write
    while (from < text.size() && blank(text[from]))
        ++from;
    const std::string body = text.substr(from);
    std::string reason;
    if (body.empty())
        reason = "里面没有棋步";
    else if (body[0] == '(')
        reason = readSgf(body, game);
    else if (startsWith(body, 0, "piskvork"))
        reason = readPsq(body, game);
    else if (body.find('#') != std::string::npos)
        reason = readLink(body, game);
    else if (std::isdigit((unsigned char)body[0]))
        reason = readRecordText(body, game);
    else
        reason = readMoves(body, game);
    if (reason.empty())
        reason = judged(game);
    if (!reason.empty())
        game = {};
    return reason;
}

std::string writeGame(const travelgame& game, gameform form, const std::string& address)
{
    std::string out;
    switch (form) {
    case formMoves:
        for (auto [x, y] : game.moves)
            out += cellText(x, y);
        break;
    case formLink:
        if (!address.empty())
            out = address + "#" + writeGame(game, formMoves);
        break;
    case formPsq:
        out = "Piskvorky 15x15, 11:11, 0\n";
        for (auto [x, y] : game.moves)
            out += std::to_string(x + 1) + "," + std::to_string(y + 1) + ",0\n";
        break;
    case formSgf: {
        out = "(;FF[4]GM[4]SZ[15]CA[UTF-8]AP[wuziqi]";
        const char* const results[] = {"", "RE[B+]", "RE[W+]", "RE[0]"};
        if (game.result >= 0 && game.result <= 3)
            out += results[game.result];
        for (std::size_t i = 0; i < game.moves.size(); ++i) {
            const auto [x, y] = game.moves[i];
            out += std::string(i % 2 == 0 ? ";B[" : ";W[") + char('a' + x) + char('a' + y) + "]";
        }
        out += ")\n";
        break;
    }
    case formRecord:
        for (std::size_t i = 0; i < game.moves.size(); ++i) {
            const auto [x, y] = game.moves[i];
            const int state = i + 1 == game.moves.size() ? game.result : 0;
            out += std::to_string(i + 1) + " " + std::to_string(x) + " " + std::to_string(y) + " " +
                   std::to_string(state) + "\n";
        }
        break;
    }
    return out;
}
