// Bad surroundings: the game goes on and loses nothing it can keep.
#include <random>

#include "screens/modes.h"
#include "screens_fixture.h"
#include "system.h"

namespace {

using Faults = ScreenTest;

TEST_F(Faults, MissingPicturesAreDrawnInsteadAndTheGamePlays)
{
    // With no folder every tile has to be drawn. The capture only keeps the messages about it out
    // of the test's output.
    std::filesystem::remove_all("image");
    testing::internal::CaptureStderr();
    clicks(pvp, {{px(0), px(0)}});
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(chessBord[0][0], 2);
    // An empty cell and a black stone are drawn, and differently.
    const color_t stone = probePixel(px(0), px(0));
    // Nobody played at 5,5, so this is the empty tile. BLACK there would mean that no tile was
    // drawn, as it is the colour of a cleared window.
    const color_t empty = probePixel(px(5) + 6, px(5) + 6);
    EXPECT_NE(empty, BLACK);
    EXPECT_NE(stone, empty);
}

TEST_F(Faults, CorruptPicturesAreDrawnInstead)
{
    // These files exist and open, so only the failed decoding can lead to the drawn tiles.
    for (int i = 0; i < 3; ++i)
        writeFile("image/" + std::to_string(i) + ".jpg", "not a picture");
    testing::internal::CaptureStderr();
    clicks(pvp, {{px(0), px(0)}});
    testing::internal::GetCapturedStderr();
    EXPECT_NE(probePixel(px(5) + 6, px(5) + 6), BLACK);
    EXPECT_NE(probePixel(px(0), px(0)), probePixel(px(5) + 6, px(5) + 6));
}

TEST_F(Faults, AnUnwritableRecordFolderIsSaidOnceAndTheGameGoesOn)
{
    writeFile("txt/pvp", "a file where the folder should be\n");
    writeFile("txt/pve/1.txt", "1 7 7 0\n2 1 1 0\n");
    testing::internal::CaptureStderr();
    clicks(pvp, {{px(1), px(1)}, {px(2), px(2)}, {px(3), px(3)}});
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(stonesOnBoard(), 3);
    EXPECT_EQ(splitLines(said).size(), 1u) << said;
    EXPECT_NE(said.find((std::filesystem::path("txt") / "pvp" / "1.txt").string()), std::string::npos) << said;
    EXPECT_EQ(readFile("txt/pve/1.txt"), "1 7 7 0\n2 1 1 0\n");
    EXPECT_EQ(readFile("txt/pvp"), "a file where the folder should be\n");
}

// A named pipe never gets a writer here: opening it for reading would block the game for good.
TEST_F(Faults, ANamedPipeForARecordOrATileIsLikeAMissingFile)
{
    if (!namedPipes)
        GTEST_SKIP() << "the system keeps no named pipes among files";
    std::filesystem::create_directories("txt/pvp");
    ASSERT_TRUE(makePipe("txt/pvp/1.txt"));
    std::filesystem::remove("image/0.jpg");
    ASSERT_TRUE(makePipe("image/0.jpg"));
    testing::internal::CaptureStderr();
    clicks(pvp, {{30, 330}});
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(win, -1);
    EXPECT_EQ(stonesOnBoard(), 0);
    EXPECT_EQ(replayText(), "复盘棋局1,平局。");
    EXPECT_NE(said.find("image/0.jpg"), std::string::npos) << said;
    EXPECT_NE(probePixel(px(5) + 6, px(5) + 6), BLACK);  // the empty cell drawn instead
}

TEST_F(Faults, ARecordOfRandomBytesReplaysToADefinedResult)
{
    // A fixed seed gives the same bytes in every run, so a failing round can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        std::string junk(1 + random() % 3000, '\0');
        for (char& c : junk)
            c = char(random());
        // Even rounds keep the raw bytes. Odd ones map each byte to one of 13 characters: 200 % 13
        // is 5, giving '5'. The cast matters where char is signed, as a negative remainder would
        // index before the string.
        if (round % 2)  // digits and spaces reach the board
            for (char& c : junk)
                c = "0123456789 \n-"[static_cast<unsigned char>(c) % 13];
        writeFile("txt/pvp/1.txt", junk);
        // The rounds share the game's globals, so each starts from a cleared state.
        clearstate();
        clicks(pvp, {{30, 330}});
        EXPECT_EQ(win, -1);
        // Whatever numbers the record holds, a cell may only end up empty, white or black: 0, 1 or
        // 2.
        for (auto& column : chessBord)
            for (int cell : column)
                EXPECT_TRUE(cell >= 0 && cell <= 2);
        const std::string text = replayText();
        EXPECT_TRUE(text == "复盘棋局1,黑棋胜。" || text == "复盘棋局1,白棋胜。" || text == "复盘棋局1,平局。") << text;
        for (const numbe& label : num)
            EXPECT_EQ(label.lon, 0);
    }
}

}  // namespace
