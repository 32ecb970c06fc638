// The drawing shown at the size of the window's pixels: an enlarged window (a dense screen, a
// browser page's canvas) shows text and edges drawn at its size, not the small picture stretched.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "platform/probe.h"
#include "tests/fixture.h"

namespace {

// The luminance of a pixel of what the window shows.
int shown(int x, int y)
{
    SDL_Surface* s = SDL_GetWindowSurface(probeWindow());
    Uint8 r, g, b;
    SDL_GetRGB(*reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4), s->format, &r, &g, &b);
    return (2126 * r + 7152 * g + 722 * b) / 10000;
}

// Of the inked pixels of white text on black in a rectangle of the window, the share that are
// neither ink nor background: the soft edges of the strokes.
double soft(int x, int y, int w, int h)
{
    int ink = 0, edge = 0;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (int v = shown(i, j); v > 24) {
                ++ink;
                edge += v < 200;
            }
    return ink ? double(edge) / ink : 1;
}

class View : public testing::Test {
protected:
    void SetUp() override
    {
        initgraph(499, 499, INIT_DEFAULT);
        SDL_SetWindowSize(probeWindow(), 499, 499);
        probeFrames([](int) {});
        delay_fps(60);
    }
    void TearDown() override
    {
        SDL_SetWindowSize(probeWindow(), 499, 499);
        delay_fps(60);
        probeFrames({});
    }
    // The frame after the window hears of its new size shows the picture at that size.
    static void enlarge(int side)
    {
        SDL_SetWindowSize(probeWindow(), side, side);
        delay_fps(60);
        delay_fps(60);
    }
};

TEST_F(View, TextDrawnBeforeAndAfterEnlargingIsDrawnAtTheWindowsSize)
{
    setcolor(WHITE);
    setbkmode(1);
    setfont(36, 0, "sans-serif");
    rectprintf(20, 20, 300, 40, "Wuziqi 15x15");
    delay_fps(60);
    const double one = soft(20, 20, 300, 40);
    enlarge(3 * 499);
    const double drawnBefore = soft(60, 60, 900, 120);
    rectprintf(20, 100, 300, 40, "Wuziqi 15x15");
    delay_fps(60);
    const double drawnAfter = soft(60, 300, 900, 120);
    // Stretched three times, the text would keep its share of soft pixels; drawn at the size,
    // its edges stay a pixel or so wide and the share falls to about a third.
    EXPECT_LT(drawnBefore, 0.6 * one) << one;
    EXPECT_LT(drawnAfter, 0.6 * one) << one;
    EXPECT_NEAR(drawnBefore, drawnAfter, 0.05);
}

// Bars keep hard edges on the enlarged window's pixels, at the drawing's pixels times the scale,
// where the screen drew them and wherever they were drawn over since.
TEST_F(View, BarsHaveHardEdgesOnTheEnlargedPixels)
{
    setfillcolor(YELLOW);
    bar(10, 10, 20, 20);
    setfillcolor(BLUE);
    bar(15, 15, 30, 30);
    setfillcolor(WHITE);
    bar(100, 100, 101, 101);
    enlarge(2 * 499);
    const int yellow = (2126 * 0xFC + 7152 * 0xFC + 722 * 0x54) / 10000, blue = 722 * 0xA8 / 10000;
    struct {
        int x, y, want;
    } cases[] = {{19, 19, 0},   {20, 20, yellow}, {29, 29, yellow}, {30, 30, blue},   {39, 29, yellow}, {40, 29, 0},
                 {59, 59, blue}, {60, 60, 0},      {199, 200, 0},    {200, 200, 252}, {201, 201, 252},  {202, 202, 0}};
    for (auto c : cases)
        EXPECT_EQ(shown(c.x, c.y), c.want) << c.x << ", " << c.y;
}

// A picture with a drawing four times as fine beside it ("image/t@4x.png") shows that drawing
// in an enlarged window, its thin lines sharp; once drawn on, the picture shows as it now is.
TEST_F(View, APicturesFinerDrawingShowsWhenEnlarged)
{
    tempdir here;
    std::filesystem::create_directory("image");
    image* coarse = newimage(25, 25);  // black
    image* fine = newimage(100, 100);
    settarget(fine);
    setfillcolor(WHITE);
    bar(0, 0, 100, 100);
    settarget(nullptr);
    ASSERT_TRUE(saveimage(coarse, "image/t.png"));
    ASSERT_TRUE(saveimage(fine, "image/t@4x.png"));
    image* picture = newimage();
    ASSERT_TRUE(getimage(picture, "image/t.png", 0, 0));
    putimage(100, 100, picture, SRCCOPY);
    delay_fps(60);
    EXPECT_EQ(shown(112, 112), 0);  // at the drawing's own size, the picture itself
    enlarge(3 * 499);
    EXPECT_EQ(shown(336, 336), 252);
    settarget(picture);
    putpixel(0, 0, BLUE);
    settarget(nullptr);
    putimage(100, 100, picture, SRCCOPY);
    delay_fps(60);
    EXPECT_EQ(shown(336, 336), 0);
    for (image* img : {coarse, fine, picture})
        delimage(img);
}

// The window's picture, pixel by pixel.
std::vector<Uint32> picture()
{
    SDL_Surface* s = SDL_GetWindowSurface(probeWindow());
    std::vector<Uint32> px;
    for (int y = 0; y < s->h; ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        px.insert(px.end(), row, row + s->w);
    }
    return px;
}

// The enlarged view drawn operation by operation as the screen draws, and drawn anew from what
// the screen shows when the window changes size, are the same picture: tiles put again over a
// number that spans two of them, a text half on a bar, a picture drawn on after it was put.
TEST_F(View, ThePictureDrawnAnewIsThePictureDrawnOnTheWay)
{
    image* wood = newimage(25, 25);
    image* stone = newimage(25, 25);
    for (auto [img, c] : {std::pair{wood, 0xDCB35Cu}, {stone, 0x202020u}}) {
        settarget(img);
        setfillcolor(c);
        bar(0, 0, 25, 25);
        setfillcolor(WHITE);
        bar(12, 0, 13, 25);
    }
    settarget(nullptr);
    enlarge(2 * 499);
    for (int x = 0; x < 4; ++x)
        putimage(62 + 25 * x, 62, stone, SRCCOPY);
    setfont(15, 0, "sans-serif");
    setcolor(WHITE);
    setbkmode(1);
    rectprintf(65, 67, 45, 15, "%d", 12);
    rectprintf(90, 67, 45, 15, "%d", 13);
    putimage(87, 62, wood, SRCCOPY);
    setfillcolor(BLUE);
    bar(0, 250, 62, 450);
    setfont(24, 0, "sans-serif");
    rectprintf(0, 265, 200, 100, "Replay");
    settarget(stone);
    putpixel(0, 0, YELLOW);
    settarget(nullptr);
    delay_fps(60);
    const std::vector<Uint32> drawn = picture();
    enlarge(3 * 499);
    enlarge(2 * 499);
    const std::vector<Uint32> anew = picture();
    ASSERT_EQ(drawn.size(), anew.size());
    size_t differ = 0;
    for (size_t i = 0; i < drawn.size(); ++i)
        differ += drawn[i] != anew[i];
    EXPECT_EQ(differ, 0u);
    EXPECT_LT(shown(2 * 62, 2 * 62), 60) << "the stone as it was put, not as drawn on since";
    delimage(wood);
    delimage(stone);
}

}  // namespace
