#include "screens/gamescreen.h"

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "chooser/eplay.h"
#include "core/judge.h"
#include "core/records.h"
#include "core/state.h"
#include "screens/board.h"
#include "screens/comforts.h"
#include "screens/keyboard.h"
#include "screens/menu.h"
#include "screens/thinking.h"
#include "screens/travel.h"

mouse_msg msg;

namespace {

const char* const replayHint = "可以复盘.1上局;2上上局;3上上上局";
bool arrived;            // msg came in this frame
std::string statusSaid;  // the status box's text, as said

constexpr keystop button(const zone& z) { return {z.left, z.top, z.right, z.bottom}; }
// The replay zone's three buttons, one above the other, split where showReplay splits a press.
constexpr keystop replayButton(int n)
{
    const int h = (replayZone.bottom - replayZone.top + 1) / 3;
    return {replayZone.left, replayZone.top + h * (n - 1), replayZone.right, replayZone.top + h * n - 1};
}

// The places the keys reach on a game screen, in the order Tab visits them, and what is said of
// each. The player screens take the board and the buttons up to 退出, starting on the board's
// centre; the machine's screen takes every button, starting on 开始.
constexpr int boardStop = 0, backStop = 5, startStop = 6;
constexpr keystop gamestops[] = {
    {62, 62, 62 + 15 * 25 - 1, 62 + 15 * 25 - 1, 15, 15},  // the tiles of the board
    replayButton(1), replayButton(2), replayButton(3), button(restartZone), button(backZone), button(startZone),
    button(nextZone),
};
const char* const gamestopNames[] = {nullptr, "棋局1", "棋局2", "棋局3", "重玩", "退出", "开始", "点此继续"};
// The screen's places as it named them, for the menu to give back.
int stopsFrom, stopsTo, firstStop;

// The numbers a replay wrote on its stones, for the menu to write again when it closes over them.
std::vector<numbe> labels;

void drawLabels()
{
    for (const numbe& n : labels) {
        setfont(15, 0, "宋体");
        setcolor(n.data % 2 != 0 ? WHITE : BLACK);
        rectprintf(n.lon, n.lat, 45, 15, "%d", n.data);
    }
}

}  // namespace

void openscreen(const char* caption, const char* title, const char* firstStatus, bool withStart)
{
    initgraph(499, 499, INIT_DEFAULT);
    setcaption(caption);
    setpagetitle((std::string("五子棋 · ") + title).c_str());  // the page names the game and the mode
    stopsFrom = withStart ? boardStop + 1 : boardStop;
    stopsTo = withStart ? int(std::size(gamestops)) : backStop + 1;
    firstStop = (withStart ? startStop : boardStop) - stopsFrom;
    screenPlaces(-1);
    // The press that left the last game screen acts here until a message comes: the pointer's
    // move over the re-sized window, or the release of the click that opened this screen. Keys
    // move no pointer, so a screen opened by them starts from no press, as that move would leave.
    if (keyfocus().stop >= 0)
        msg = {};
    say(saidHeading, "%s", title);
    setfont(36, 0, "幼圆");
    setcolor(WHITE);
    setbkmode(1);
    rectprintf(180, 10, 200, 100, "%s", title);
    setfont(24, 0, "幼圆");
    if (withStart)
        rectprintf(450, 395, 200, 100, "开始");
    rectprintf(450, 430, 200, 100, "重玩");
    rectprintf(450, 465, 200, 100, "退出");
    setfillcolor(BLUE);
    bar(0, 250, 62, 450);
    rectprintf(0, 265, 200, 100, "复盘");
    setcolor(YELLOW);
    rectprintf(0, 315, 200, 100, "棋局1");
    rectprintf(0, 365, 200, 100, "棋局2");
    rectprintf(0, 415, 200, 100, "棋局3");
    replayhint();
    status(firstStatus);
    loadPicture();
    if (withStart)
        printBord();
}

void screenPlaces(int first)
{
    keyplaces(gamestops + stopsFrom, gamestopNames + stopsFrom, stopsTo - stopsFrom, first >= 0 ? first : firstStop,
              backStop - stopsFrom);
}

void readmouse()
{
    arrived = false;
    while (mousemsg()) {
        msg = getmouse();
        arrived = true;
    }
    // A right press asks for the menu, once: msg keeps it, and no test of a screen acts on it.
    if (arrived && msg.is_down() && (msg.flags & mouse_flag_right) && !msg.is_left())
        askMenu(msg.x, msg.y);
    takeHanded();
    sayFocus();
}

bool newPress() { return arrived && msg.is_left() && msg.is_down(); }

bool clicked(const zone& z)
{
    return msg.x >= z.left && msg.x <= z.right && msg.y >= z.top && msg.y <= z.bottom && msg.is_left() &&
           msg.is_down();
}

bool boardCell(int& x, int& y)
{
    // Pixels 437 and 438 still lie in the board zone but map to a sixteenth column or row.
    x = (msg.x - 62) / 25;
    y = (msg.y - 62) / 25;
    return x < 15 && y < 15;
}

void message()
{
    setfillcolor(WHITE);
    bar(160, 437, 330, 500);
    setfont(30, 0, "幼圆");
    setcolor(BLACK);
    setbkmode(1);
}

void fpmessage()
{
    setfillcolor(BLACK);
    bar(0, 450, 160, 500);
    setbkmode(1);
    setcolor(WHITE);
    setfont(20, 0, "宋体");
}

void status(const char* text)
{
    message();
    rectprintf(185, 455, 150, 50, "%s", text);
    // The box centres "  平局  " with spaces, which are not read.
    const std::string_view drawn = text;
    const size_t first = drawn.find_first_not_of(' '), last = drawn.find_last_not_of(' ');
    const std::string_view said = first == drawn.npos ? "" : drawn.substr(first, last - first + 1);
    statusSaid = said;
    say(saidStatus, "%s", statusSaid.c_str());
}

const std::string& statusShown() { return statusSaid; }

void replaytext(const char* text)
{
    fpmessage();
    rectprintf(0, 465, 200, 100, "%s", text);
    say(saidReplay, "%s", text);
}

void replayhint()
{
    fpmessage();
    rectprintf(0, 455, 160, 100, "%s", replayHint);
    say(saidReplay, "%s", replayHint);
}

void clearboard()
{
    dropThinking();  // a search begun for the game that ends here would answer into the next one
    clearstate();
    forgetShown();
    forgetComforts();
    labels.clear();
    printBord();
    status("该黑棋了");
    replayhint();
}

bool restartOrBack()
{
    if (clicked(restartZone)) {
        clearboard();
    } else if (clicked(backZone)) {
        clearboard();
        return false;
    }
    return true;
}

void place(int side, int x, int y)
{
    chessBord[x][y] = side;
    played.push_back({x, y});
    sayStone(side, x, y);
    shownMove(x, y);
    comfortStone(x, y);
}

bool machineStone(int side, int& x, int& y) { return machineStone(side, eplay(side), x, y); }

bool machineStone(int side, int cell, int& x, int& y)
{
    ET = cell;
    const bool empty = ET >= 0 && chessBord[ET % 15][ET / 15] == 0;
    if (empty) {
        x = ET % 15;
        y = ET / 15;
        place(side, x, y);
    }
    ET = 0;
    return empty;
}

void judgeMove(int x, int y, const char* const texts[2])
{
    // The side to move has changed already: white to move means black made the five.
    if (judgeWiner(x, y) == 1) {
        win = player == 1 ? 1 : 2;
        status(texts[win - 1]);
    } else if (judgeWiner(x, y) == 2) {
        status("  平局  ");
        win = 3;
    }
}

void replay(FILE* fp)
{
    readRecord(fp);
    numbered();
}

void numbered()
{
    printBord();
    // Numbers run from move 1 up to the first move missing from the record. They are said as a
    // list: the number, the stone it is written on and its cell.
    std::string moves;
    labels.clear();
    for (int n = 1; n < 2047 && num[n].lon > 0; ++n)
        labels.push_back(num[n]);
    drawLabels();
    for (int n = 1; n < 2047 && num[n].lon > 0; ++n) {
        const int x = (num[n].lon - 65) / 25, y = (num[n].lat - 65) / 25;
        moves += (moves.empty() ? "" : "，") + std::to_string(num[n].data) + " " + stoneName(chessBord[x][y]) + " " +
                 cellName(x, y);
        shownMove(x, y);
    }
    say(saidMoves, "%s", moves.c_str());
    clearnum();
}

void showReplay(const char* mode, const char* const results[2])
{
    clearboard();
    win = -1;
    status("复盘模式");
    const int n = msg.y <= 358 ? 1 : msg.y <= 401 ? 2 : 3;
    fpmessage();
    rectprintf(0, 465, 200, 100, "复盘棋局%d", n);
    FILE* fp = openRecord(mode, n);
    replay(fp);
    if (fp)
        std::fclose(fp);
    fpmessage();
    const char* result = winner == 1 ? results[0] : winner == 2 ? results[1] : "平局";
    rectprintf(0, 465, 200, 100, "复盘棋局%d,%s。", n, result);
    say(saidReplay, "复盘棋局%d,%s。", n, result);
}

void redrawBoard()
{
    printBord();
    if (win == -1)
        drawLabels();
}
