// Images: new, loaded from files, copied onto the window at their pixel and clipped; bars.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "fixture.h"
#include "platform/probe.h"
#include "system.h"

namespace {

class Images : public testing::Test {
protected:
    tempdir dir;
    void SetUp() override { initgraph(499, 499, INIT_DEFAULT); }
};

// A tile whose every pixel tells where it lies: red = x, green = y.
image* gradient(int w, int h)
{
    image* img = newimage(w, h);
    settarget(img);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            putpixel(x, y, color_t(x) << 16 | color_t(y) << 8 | 0x40);
    settarget(nullptr);
    return img;
}

TEST_F(Images, ANewImageIsOneBlackPixel)
{
    image* img = newimage();
    EXPECT_EQ(getwidth(img), 1);
    EXPECT_EQ(getheight(img), 1);
    EXPECT_EQ(getpixel(0, 0, img), BLACK);
    delimage(img);
}

// A named pipe in a picture's place is no picture: it must neither block nor be read.
TEST_F(Images, AFileThatCannotBeReadLeavesTheImageAndIsSaidOnce)
{
    // Paths of this test's own folder: each is said once in the whole run.
    const std::string none = (dir.path / "none.jpg").string(), bad = (dir.path / "bad.jpg").string(),
                      pipe = (dir.path / "pipe.jpg").string();
    writeFile(bad, "not a picture");
    std::vector<std::string> paths = {none, bad};
    if (namedPipes) {
        ASSERT_TRUE(makePipe(pipe));
        paths.push_back(pipe);
    }
    image* img = gradient(3, 2);
    testing::internal::CaptureStderr();
    for (int twice = 0; twice < 2; ++twice)
        for (const std::string& path : paths)
            EXPECT_FALSE(getimage(img, path.c_str(), 0, 0)) << path;
    std::vector<std::string> said = splitLines(testing::internal::GetCapturedStderr());
    ASSERT_EQ(said.size(), paths.size());
    for (size_t i = 0; i < paths.size(); ++i)
        EXPECT_NE(said[i].find(paths[i]), std::string::npos) << said[i];
    EXPECT_EQ(getwidth(img), 3);
    EXPECT_EQ(getpixel(2, 1, img), 0x020140u);
    delimage(img);
}

// At a size the game draws (a tile here): other sizes are refused (platform_hostile.cpp).
TEST_F(Images, PicturesLoadAtTheirOwnSize)
{
    image* drawn = gradient(25, 25);
    ASSERT_TRUE(saveimage(drawn, "p.png"));
    ASSERT_TRUE(saveimage(drawn, "p.jpg"));
    image* img = newimage();
    ASSERT_TRUE(getimage(img, "p.png", 0, 0));
    EXPECT_EQ(getwidth(img), 25);
    EXPECT_EQ(getheight(img), 25);
    for (auto [x, y] : {std::pair{0, 0}, {24, 0}, {0, 24}, {24, 24}, {13, 7}})
        EXPECT_EQ(getpixel(x, y, img), getpixel(x, y, drawn)) << x << "," << y;
    ASSERT_TRUE(getimage(img, "p.jpg", 0, 0));
    EXPECT_EQ(getwidth(img), 25);
    // JPEG is lossy: near, not equal.
    EXPECT_NEAR(int(getpixel(24, 24, img) >> 16), 24, 6);
    delimage(img);
    delimage(drawn);
}

// The installed game starts in the player's data folder and finds its pictures beside itself;
// a picture of the player's own in the working folder still wins.
TEST_F(Images, PicturesAreReadFromTheWorkingFolderFirstThenBesideTheProgram)
{
    char* base = SDL_GetBasePath();
    ASSERT_NE(base, nullptr);
    const std::string name = "gomoku-test-" + dir.path.filename().string() + ".png";
    const std::string beside = base + name;
    SDL_free(base);
    image* small = newimage(25, 25);  // a tile, and a tile's finer drawing: both sizes the game draws
    image* large = newimage(100, 100);
    ASSERT_TRUE(saveimage(small, beside.c_str()));
    image* img = newimage();
    EXPECT_TRUE(getimage(img, name.c_str(), 0, 0));
    EXPECT_EQ(getwidth(img), 25);
    ASSERT_TRUE(saveimage(large, name.c_str()));
    EXPECT_TRUE(getimage(img, name.c_str(), 0, 0));
    EXPECT_EQ(getwidth(img), 100);
    std::filesystem::remove(std::u8string(beside.begin(), beside.end()));  // UTF-8, as SDL gave it
    for (image* i : {small, large, img})
        delimage(i);
}

TEST_F(Images, ATileLandsAtItsPixel)
{
    image* tile = gradient(25, 25);
    setfillcolor(BLUE);
    bar(0, 0, 499, 499);
    putimage(62, 62, tile, SRCCOPY);
    EXPECT_EQ(probePixel(62, 62), getpixel(0, 0, tile));
    EXPECT_EQ(probePixel(86, 86), getpixel(24, 24, tile));
    EXPECT_EQ(probePixel(80, 70), getpixel(18, 8, tile));
    for (auto [x, y] : {std::pair{61, 62}, {62, 61}, {87, 86}, {86, 87}})
        EXPECT_EQ(probePixel(x, y), BLUE) << x << "," << y;
    delimage(tile);
}

TEST_F(Images, TilesAreClippedAtTheEdges)
{
    image* tile = gradient(25, 25);
    putimage(-10, -5, tile, SRCCOPY);
    EXPECT_EQ(probePixel(0, 0), getpixel(10, 5, tile));
    EXPECT_EQ(probePixel(14, 19), getpixel(24, 24, tile));
    putimage(490, 480, tile, SRCCOPY);
    EXPECT_EQ(probePixel(498, 498), getpixel(8, 18, tile));
    putimage(499, 0, tile, SRCCOPY);
    putimage(-25, 0, tile, SRCCOPY);
    EXPECT_EQ(probePixel(0, 0), getpixel(10, 5, tile));
    // Into an image as into the window.
    image* small = newimage(10, 10);
    settarget(small);
    putimage(5, -3, tile, SRCCOPY);
    settarget(nullptr);
    EXPECT_EQ(getpixel(9, 0, small), getpixel(4, 3, tile));
    EXPECT_EQ(getpixel(4, 0, small), BLACK);
    delimage(small);
    delimage(tile);
}

TEST_F(Images, ABarLeavesOutItsRightAndBottomEdges)
{
    setfillcolor(WHITE);
    bar(10, 20, 30, 40);
    EXPECT_EQ(probePixel(10, 20), WHITE);
    EXPECT_EQ(probePixel(29, 39), WHITE);
    for (auto [x, y] : {std::pair{30, 30}, {20, 40}, {9, 30}, {20, 19}})
        EXPECT_EQ(probePixel(x, y), BLACK) << x << "," << y;
    bar(400, 450, 600, 600);  // past the drawing: clipped
    EXPECT_EQ(probePixel(498, 498), WHITE);
}

}  // namespace
