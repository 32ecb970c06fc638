// The title screen: one picture with four click zones, the hub every game screen returns to.
#include "screens/title.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>

#include "screens/board.h"
#include "screens/gamescreen.h"
#include "screens/comforts.h"
#include "screens/menu.h"
#include "screens/keyboard.h"
#include "screens/modes.h"
#include "screens/travel.h"

namespace {

// The game's end is said before the window goes: a frame says it.
void leave()
{
    say(saidStatus, "游戏已结束");
    delay_fps(60);
    std::exit(0);
}

// A title button: pixels with both bounds included, as a game screen's zone; tested in this order,
// the first match acts.
struct titleZone {
    int left, top, right, bottom;
    void (*open)();
    const char* caption;
    int height;  // of the caption's font
};
constexpr titleZone zones[] = {
    {36, 201, 99, 239, pvp, "人人对战", 15},
    {36, 256, 99, 294, pve, "人机对战", 15},
    {36, 306, 99, 344, eve, "机机对战", 15},
    {267, 321, 374, 374, leave, "退出", 26},
};

bool clicks(const titleZone& z, const mouse_msg& m)
{
    return m.x >= z.left && m.x <= z.right && m.y >= z.top && m.y <= z.bottom && m.is_left() && m.is_down();
}

color_t blend(color_t under, color_t over, double alpha)
{
    auto channel = [&](int shift) {
        double a = (under >> shift) & 0xFF, b = (over >> shift) & 0xFF;
        return color_t(std::lround(a + (b - a) * alpha)) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

// A dark rounded plate over a zone, with a thin light rim, so its caption reads on the wood.
void plate(const titleZone& z)
{
    const double radius = 7, cx = (z.left + z.right + 1) / 2.0, cy = (z.top + z.bottom + 1) / 2.0;
    const double hw = (z.right - z.left + 1) / 2.0 - radius, hh = (z.bottom - z.top + 1) / 2.0 - radius;
    for (int y = z.top; y <= z.bottom; ++y)
        for (int x = z.left; x <= z.right; ++x) {
            double fill = 0, rim = 0;
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i) {
                    double qx = std::max(std::abs(x + (i + 0.5) / 4 - cx) - hw, 0.0);
                    double qy = std::max(std::abs(y + (j + 0.5) / 4 - cy) - hh, 0.0);
                    double d = std::sqrt(qx * qx + qy * qy) - radius;  // < 0 inside the plate
                    fill += d < -1.2 ? 1 : 0;
                    rim += d < 0 && d >= -1.2 ? 1 : 0;
                }
            color_t c = blend(getpixel(x, y), 0x3A2010, 0.86 * fill / 16);
            putpixel(x, y, blend(c, 0xE9C88E, 0.9 * rim / 16));
        }
}

// The wood darkens towards the picture's edges, and a pale band under the name quiets the grid.
void light()
{
    for (int y = 0; y < 375; ++y)
        for (int x = 0; x < 375; ++x) {
            double dx = (x - 187) / 187.0, dy = (y - 187) / 187.0;
            color_t c = blend(getpixel(x, y), 0x1E1005, 0.28 * std::min(1.0, (dx * dx + dy * dy) / 2));
            double band = std::clamp(std::min(y - 10, 124 - y) / 8.0, 0.0, 1.0);
            putpixel(x, y, blend(c, 0xF7EBD2, 0.74 * band));
        }
}

// A picture of another size would leave the screen black around it, or cut it, and the captions
// with it, while the zones still answer: such a picture is no title, and the title is drawn as
// when the file is missing. Said once.
bool titleSized(const image* picture)
{
    if (getwidth(picture) == 375 && getheight(picture) == 375)
        return true;
    static bool told;
    if (!told)
        std::fprintf(stderr, "gomoku: image/3.jpg is %d x %d, not the 375 x 375 title: the title is drawn instead\n",
                     getwidth(picture), getheight(picture));
    told = true;
    return false;
}

}  // namespace

void drawTitle(image* img)
{
    image* tile[3];
    for (int code = 0; code < 3; ++code) {
        tile[code] = newimage(25, 25);
        drawTile(tile[code], code);
    }
    // A game just won by black along the diagonal, on the wood of the board.
    int board[15][15] = {};
    for (int k = 0; k < 5; ++k)
        board[6 + k][6 + k] = 2;
    for (auto [x, y] : {std::pair{7, 6}, {9, 8}, {8, 9}, {11, 9}, {6, 8}, {10, 11}, {12, 10}})
        board[x][y] = 1;
    board[9][6] = 2;
    board[8][5] = 1;
    settarget(img);
    for (int x = 0; x < 15; ++x)
        for (int y = 0; y < 15; ++y)
            putimage(25 * x, 25 * y, tile[board[x][y]], SRCCOPY);
    for (image* t : tile)
        delimage(t);

    light();
    setbkmode(1);
    setfont(84, 0, "宋体");
    setcolor(0x2A1608);
    rectprintf(61, 20, 260, 90, "五子棋");
    setcolor(0xFFF3DA);
    for (const titleZone& z : zones) {
        plate(z);
        int w = z.right - z.left + 1, h = z.bottom - z.top + 1;
        // UTF-8: a character is every byte that does not continue the one before.
        int chars = int(std::count_if(z.caption, z.caption + std::strlen(z.caption),
                                      [](unsigned char c) { return (c & 0xC0) != 0x80; }));
        setfont(z.height, 0, "幼圆");
        rectprintf(z.left + (w - chars * z.height) / 2, z.top + (h - z.height) / 2, w, h, "%s", z.caption);
    }
    settarget(nullptr);
}

// The title screen until a zone is clicked: returns that zone's screen, or null once the window
// stops running.
static void (*title())()
{
    initgraph(375, 375, INIT_DEFAULT);
    setcaption("五子棋");
    setpagetitle("五子棋");
    image* picture = newimage();
    if (!getimage(picture, "image/3.jpg", 0, 0) || !titleSized(picture)) {
        delimage(picture);
        picture = newimage(375, 375);
        drawTitle(picture);
    }
    putimage(0, 0, picture, SRCCOPY);
    delimage(picture);
    // The keys visit the zones in their order and say their captions, as the screen says itself.
    keystop stops[std::size(zones)];
    const char* names[std::size(zones)];
    std::string heading = "五子棋。";
    for (size_t i = 0; i < std::size(zones); ++i) {
        stops[i] = {zones[i].left, zones[i].top, zones[i].right, zones[i].bottom};
        names[i] = zones[i].caption;
        heading += std::string(i ? "，" : "") + zones[i].caption;
    }
    keyplaces(stops, names, int(std::size(zones)), 0, -1);
    say(saidHeading, "%s", heading.c_str());
    while (is_run()) {
        mouse_msg m{};
        while (mousemsg())
            m = getmouse();
        takeHanded();
        // 朗读 on the title too: the player who cannot see it turns speech on here first.
        for (keycommand c = nextcommand(); c.key != 0; c = nextcommand())
            if (same(c, speechKey))
                toggleSpeech();
        if (gameWaiting()) {  // shown on the two-player screen
            msg = {};  // which would otherwise leave it at once by the press that left the last one
            return pvp;
        }
        sayFocus();
        for (const titleZone& z : zones)
            if (clicks(z, m))
                return z.open;
        delay_fps(60);
    }
    return nullptr;
}

// A game screen returns here instead of calling the title screen again, so any number of
// switches keeps the same depth of calls.
int page()
{
    while (void (*screen)() = title()) {
        screen();
        if (!is_run())
            break;
    }
    return 0;
}
