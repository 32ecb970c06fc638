// The board: each cell's tile at (62 + 25x, 62 + 25y), tiles from image/ or drawn instead.
#include "screens/board.h"
#include "screens_fixture.h"

namespace {

class Board : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        initgraph(499, 499, INIT_DEFAULT);
    }
    // The window's tile at a cell is exactly the picture of that cell's stone code.
    static bool cellShows(int x, int y, int code)
    {
        for (int j = 0; j < 25; ++j)
            for (int i = 0; i < 25; ++i)
                if (probePixel(62 + 25 * x + i, 62 + 25 * y + j) != getpixel(i, j, picture[code]))
                    return false;
        return true;
    }
    static int luminance(color_t c) { return ((c >> 16 & 0xFF) * 3 + (c >> 8 & 0xFF) * 6 + (c & 0xFF)) / 10; }
};

TEST_F(Board, EveryCellShowsTheTileOfItsStone)
{
    loadPicture();
    setBoard(R"(
        ..............O
        ...............
        ...............
        ...............
        ...............
        ...............
        ...............
        .......X.......
        ...............
        ...............
        ...............
        ...............
        ...............
        ...............
        X..............)");
    printBord();
    for (int x = 0; x < 15; ++x)
        for (int y = 0; y < 15; ++y)
            EXPECT_TRUE(cellShows(x, y, chessBord[x][y])) << x << "," << y;
    // Only the tiles are drawn: pixels 62..436 both ways.
    for (int at : {61, 437})
        for (int along : {61, 200, 437}) {
            EXPECT_EQ(probePixel(at, along), BLACK) << at << "," << along;
            EXPECT_EQ(probePixel(along, at), BLACK) << along << "," << at;
        }
}

TEST_F(Board, TheTilesAreReadFromImageAtEveryEntry)
{
    loadPicture();
    const color_t stone = getpixel(12, 12, picture[2]);
    // A different black-stone tile on disk: the next entry shows it.
    image* red = newimage(25, 25);
    settarget(red);
    setfillcolor(0xC00000);
    bar(0, 0, 25, 25);
    settarget(nullptr);
    ASSERT_TRUE(saveimage(red, "image/2.jpg"));
    delimage(red);
    loadPicture();
    EXPECT_NE(getpixel(12, 12, picture[2]), stone);
    EXPECT_GT(getpixel(12, 12, picture[2]) >> 16, 0xA0u);
}

// Without image/ the tiles are drawn: wood, a white stone and a black stone, told apart at a glance.
TEST_F(Board, MissingTilesAreDrawnInstead)
{
    std::filesystem::remove_all("image");
    testing::internal::CaptureStderr();
    loadPicture();
    loadPicture();
    std::vector<std::string> said = splitLines(testing::internal::GetCapturedStderr());
    ASSERT_EQ(said.size(), 3u) << "each missing file said once";
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(said[i].find("image/" + std::to_string(i) + ".jpg"), std::string::npos);
        EXPECT_EQ(getwidth(picture[i]), 25);
        EXPECT_EQ(getheight(picture[i]), 25);
    }
    const color_t wood = getpixel(4, 4, picture[0]);
    EXPECT_GT(wood >> 16 & 0xFF, wood & 0xFF) << "warm, not grey";
    EXPECT_LT(luminance(getpixel(12, 12, picture[0])), luminance(wood)) << "the grid lines cross at the centre";
    EXPECT_LT(luminance(getpixel(12, 12, picture[2])), 80);
    EXPECT_GT(luminance(getpixel(12, 12, picture[1])), 180);
    EXPECT_EQ(getpixel(0, 0, picture[1]), getpixel(0, 0, picture[0])) << "stones stand on the same wood";
    setBoard("X");
    printBord();
    EXPECT_TRUE(cellShows(0, 0, 2));
    EXPECT_TRUE(cellShows(14, 14, 0));
}

// The committed tiles are what the tile drawing makes (JPEG: close, not equal).
TEST_F(Board, TheCommittedTilesAreTheDrawnOnes)
{
    loadPicture();
    for (int code = 0; code < 3; ++code) {
        image* drawn = newimage(25, 25);
        drawTile(drawn, code);
        double difference = 0;
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 25; ++x)
                for (int shift : {0, 8, 16})
                    difference += std::abs(int(getpixel(x, y, picture[code]) >> shift & 0xFF) -
                                           int(getpixel(x, y, drawn) >> shift & 0xFF));
        EXPECT_LT(difference / (25 * 25 * 3), 8.0) << "tile " << code << ": run build/gomoku-pictures in the source folder";
        delimage(drawn);
    }
}

}  // namespace
