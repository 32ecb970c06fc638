#include "screens/menu.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/settings.h"
#include "core/state.h"
#include "screens/comforts.h"
#include "screens/gamescreen.h"
#include "screens/keyboard.h"
#include "screens/takeback.h"

namespace {

bool asked;
int askedX, askedY;

struct item {
    const char* name;
    keycommand key;
    const char* keyText;
    bool enabled;
    std::string state;  // 开, 关, a level, or nothing
    std::function<void()> act;
};

const char* onOff(bool on) { return on ? "开" : "关"; }

// What the menu offers on `mode`'s screen now.
std::vector<item> items(const char* mode)
{
    const bool eve = std::strcmp(mode, "eve") == 0, levels = levelsHere(mode);
    std::vector<item> list{
        {"悔棋", takeBackKey, "Ctrl+Z", canTakeBack(mode), "", [mode] { takeBack(mode); }},
        {"最后一手", lastMoveKey, "Ctrl+L", true, onOff(settings.lastMove), toggleLastMove},
        {"坐标", coordinatesKey, "Ctrl+G", true, onOff(settings.coordinates), toggleCoordinates},
        {"手数", moveNumbersKey, "Ctrl+M", true, onOff(settings.moveNumbers), toggleMoveNumbers},
        {"提示", hintKey, "Ctrl+H", canHint(mode), "", [mode] { askHint(mode); }},
    };
    if (eve) {
        list.push_back({"黑棋难度", levelKey, "Ctrl+D", levels, levelText(levelOf(mode, 2)), [mode] { nextLevel(mode, 2); }});
        list.push_back(
            {"白棋难度", whiteLevelKey, "Ctrl+Shift+D", levels, levelText(levelOf(mode, 1)), [mode] { nextLevel(mode, 1); }});
    } else {
        list.push_back({"难度", levelKey, "Ctrl+D", levels, levels ? levelText(levelOf(mode, 2)) : "",
                        [mode] { nextLevel(mode, 2); }});
    }
    list.push_back({"朗读", speechKey, "Ctrl+Alt+S", true, onOff(settings.speech), toggleSpeech});
    return list;
}

// The look of the game's message boxes: dark wood, light ink, a plate's brown for the frame.
constexpr color_t paper = 0x2B1A0C, ink = 0xF4E6C8, plate = 0x5C3B1E, greyed = 0x8C7A60;
constexpr int rowHeight = 24, pad = 6, width = 244, textHeight = 16;

void draw(const std::vector<item>& list, int left, int top, int height)
{
    setfillcolor(plate);
    bar(left, top, left + width, top + height);
    setfillcolor(paper);
    bar(left + 2, top + 2, left + width - 2, top + height - 2);
    setfillcolor(plate);
    bar(left + 6, top + pad + rowHeight - 1, left + width - 6, top + pad + rowHeight);
    setbkmode(1);
    setfont(textHeight, 0, "宋体");
    auto row = [&](int n, const char* name, const std::string& state, const char* key, color_t c) {
        const int y = top + pad + rowHeight * n + (rowHeight - textHeight) / 2;
        setcolor(c);
        rectprintf(left + 10, y, 72, textHeight + 2, "%s", name);
        if (!state.empty())
            rectprintf(left + 84, y, 44, textHeight + 2, "%s", state.c_str());
        rectprintf(left + 132, y, width - 136, textHeight + 2, "%s", key);
    };
    row(0, "菜单", "", "Esc", ink);
    for (size_t i = 0; i < list.size(); ++i)
        row(int(i) + 1, list[i].name, list[i].state, list[i].keyText, list[i].enabled ? ink : greyed);
}

// Runs the menu with its top-left corner near (x, y), inside the board, until it closes; then
// the screen is whole again and the choice, if any, acts.
void run(const char* mode, int x, int y)
{
    std::vector<item> list = items(mode);
    const int rows = int(list.size()) + 1, height = 2 * pad + rowHeight * rows;
    const int left = std::clamp(x, 62, 437 - width), top = std::clamp(y, 62, 437 - height);
    const keyplace before = keyfocus();
    // The keys walk the rows, the heading first (Esc presses it, which closes the menu), and a
    // screen reader hears each row: its name, whether it is on or what it is set to, its key.
    std::vector<keystop> stops;
    std::vector<std::string> said{"菜单 Esc"};
    for (int n = 0; n < rows; ++n)
        stops.push_back({left + 2, top + pad + rowHeight * n, left + width - 3, top + pad + rowHeight * (n + 1) - 1});
    for (const item& i : list)
        said.push_back(std::string(i.name) + " " + (i.enabled ? i.state : std::string("不可用")) + " " + i.keyText);
    std::vector<const char*> names;
    for (const std::string& s : said)
        names.push_back(s.c_str());
    keyplaces(stops.data(), names.data(), rows, 1, 0);
    draw(list, left, top, height);
    say(saidHeading, "菜单");
    int chosen = -1;
    bool done = false;
    mouse_msg last = msg;
    while (!done && is_run()) {
        while (!done && mousemsg()) {
            const mouse_msg m = getmouse();
            last = m;
            if (!m.is_down())
                continue;
            if (m.x < left || m.x >= left + width || m.y < top || m.y >= top + height) {
                done = true;  // a press outside closes the menu and does nothing else
            } else if (m.is_left() && m.y >= top + pad && m.y < top + pad + rowHeight * rows) {
                const int n = (m.y - top - pad) / rowHeight;
                if (n == 0)
                    done = true;
                else if (list[n - 1].enabled)
                    done = true, chosen = n - 1;
            }
        }
        // An item's key chooses it here as on the screen; the menu's own keys close it.
        while (!done) {
            const keycommand c = nextcommand();
            if (c.key == 0)
                break;
            done = menuCommand(c);
            for (size_t i = 0; i < list.size(); ++i)
                if (same(c, list[i].key)) {
                    done = true;
                    if (list[i].enabled)
                        chosen = int(i);
                }
        }
        if (done)
            break;
        sayFocus();
        delay_fps(60);
    }
    // The screen's tests see no press of the menu's: the last message becomes the pointer at rest.
    msg = {last.x, last.y, mouse_msg_move, 0, 0};
    screenPlaces(before.stop);
    forgetDrawn(false);
    redrawBoard();
    if (chosen >= 0)
        list[size_t(chosen)].act();
}

}  // namespace

void askMenu(int x, int y)
{
    asked = true;
    askedX = x;
    askedY = y;
}

void menuFrame(const char* mode)
{
    if (!asked)
        return;
    asked = false;
    run(mode, askedX, askedY);
}

void openMenu(const char* mode)
{
    asked = false;
    // Over the middle of the board: the rows' size decides the corner, clamped in run.
    run(mode, 62 + (375 - width) / 2, 62 + 375 / 2 - 110);
}
