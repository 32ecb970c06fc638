/*
 * Plays the two-person screen by clicking at pixels and checks the board, the texts and the record
 * files under txt/pvp. clicks() feeds presses to the screen one after another, and the game state
 * carries over from one call to the next, so a test can go on with the same game. Black is code 2
 * and moves first, white is code 1. The first stone of a game rotates the records, later ones
 * append to 1.txt, and a press on a replay zone reads a record back while no stone is down.
 */
#include "core/records.h"
#include "screens/modes.h"
#include "screens_fixture.h"

namespace {

using Pvp = ScreenTest;

// Black on row 7 from column 3 to 7, white on row 8 in between: black's fifth stone wins.
const std::vector<std::pair<int, int>> blackWins = {{3, 7}, {3, 8}, {4, 7}, {4, 8}, {5, 7},
                                                    {5, 8}, {6, 7}, {6, 8}, {7, 7}};
// Each line holds move number, column, row and state. The state is 0 while the game goes on; the
// ninth line ends in 1 because that stone makes black's five.
const char* blackWinsRecord = "1 3 7 0\n2 3 8 0\n3 4 7 0\n4 4 8 0\n5 5 7 0\n6 5 8 0\n7 6 7 0\n8 6 8 0\n9 7 7 1\n";

std::vector<std::pair<int, int>> pixels(const std::vector<std::pair<int, int>>& cells)
{
    std::vector<std::pair<int, int>> at;
    for (auto [x, y] : cells)
        at.push_back({px(x), px(y)});
    return at;
}

TEST_F(Pvp, NineMoveGameWonByBlackIsRecordedAndEnds)
{
    clicks(pvp, pixels(blackWins));
    EXPECT_EQ(readFile("txt/pvp/1.txt"), blackWinsRecord);
    EXPECT_EQ(statusText(), "黑棋获胜");
    EXPECT_EQ(replayText(), "开局后不能复盘");
    EXPECT_EQ(win, 1);
    EXPECT_EQ(step, 9);

    // A finished game takes no more stones; the restart button begins a new one.
    clicks(pvp, {{px(10), px(10)}});
    EXPECT_EQ(chessBord[10][10], 0);
    EXPECT_EQ(readFile("txt/pvp/1.txt"), blackWinsRecord);
    clicks(pvp, {{470, 440}});
    EXPECT_EQ(stonesOnBoard(), 0);
    EXPECT_EQ(win, 0);
    EXPECT_EQ(player, 2);
    EXPECT_EQ(statusText(), "该黑棋了");
}

TEST_F(Pvp, TurnTextFollowsTheSideToMove)
{
    clicks(pvp, {{px(7), px(7)}});
    EXPECT_EQ(chessBord[7][7], 2);
    EXPECT_EQ(statusText(), "该白棋了");
    clicks(pvp, {{px(8), px(7)}});
    EXPECT_EQ(chessBord[8][7], 1);
    EXPECT_EQ(statusText(), "该黑棋了");
    EXPECT_EQ(readFile("txt/pvp/1.txt"), "1 7 7 0\n2 8 7 0\n");
}

TEST_F(Pvp, FirstMoveRotatesTheThreeRecords)
{
    for (int n = 1; n <= 3; ++n)
        writeFile(recordPath("pvp", n), "game " + std::to_string(n) + "\n");
    // The first stone moves 1 to 2 and 2 to 3, which drops the old third game, and starts a new
    // 1.txt.
    clicks(pvp, {{px(7), px(7)}});
    EXPECT_EQ(readFile("txt/pvp/1.txt"), "1 7 7 0\n");
    EXPECT_EQ(readFile("txt/pvp/2.txt"), "game 1\n");
    EXPECT_EQ(readFile("txt/pvp/3.txt"), "game 2\n");
}

// The player's own folder carries the user's name, which may be in any script whatever the
// system's code page (张三 where Windows writes names in Latin letters): records are rotated,
// appended to and read back there all the same.
TEST_F(Pvp, RecordsInAFolderNamedInAnyScript)
{
    // The destructor clears recordFolder again even when the test returns early, so the tests that
    // follow in the same process write to the working directory.
    struct folderFor {
        folderFor(const std::filesystem::path& p) { recordFolder = p; }
        ~folderFor() { recordFolder.clear(); }
    } own(dir.path / u8"张三的棋谱");
    for (int n = 1; n <= 3; ++n)
        writeFile(recordPath("pvp", n), "game " + std::to_string(n) + "\n");
    // The first click rotates the records and the second appends, so both ways of writing go
    // through the folder's name.
    clicks(pvp, {{px(7), px(7)}, {px(8), px(7)}});
    // Built from dir.path and not with recordPath, so the check does not depend on the function
    // that chose where to write.
    const std::filesystem::path folder = dir.path / u8"张三的棋谱" / "txt" / "pvp";
    EXPECT_EQ(readFile(folder / "1.txt"), "1 7 7 0\n2 8 7 0\n");
    EXPECT_EQ(readFile(folder / "2.txt"), "game 1\n");
    EXPECT_EQ(readFile(folder / "3.txt"), "game 2\n");
    EXPECT_FALSE(std::filesystem::exists("txt"));
    // Restart, then the replay of 棋局1.
    clicks(pvp, {{470, 440}, {30, 330}});
    EXPECT_EQ(win, -1);
    EXPECT_EQ(stonesOnBoard(), 2);
    EXPECT_EQ(chessBord[7][7], 2);
    EXPECT_EQ(chessBord[8][7], 1);
}

TEST_F(Pvp, ReplayShowsTheNumberedFinalPosition)
{
    writeFile("txt/pvp/1.txt", blackWinsRecord);
    clicks(pvp, {{30, 330}}, 5);
    EXPECT_EQ(win, -1);
    EXPECT_EQ(statusText(), "复盘模式");
    EXPECT_EQ(replayText(), "复盘棋局1,黑棋胜。");
    int black = 0, white = 0;
    // For an empty cell the increment goes to the loop's own copy of the value, so the board stays
    // unchanged and the cell is counted for neither side.
    for (auto& column : chessBord)
        for (int cell : column)
            (cell == 2 ? black : cell == 1 ? white : cell) += 1;
    EXPECT_EQ(black, 5);
    EXPECT_EQ(white, 4);

    // Each number sits 3 pixels into its stone's tile: white on black stones, black on white.
    for (int n = 1; n <= 9; ++n) {
        auto [x, y] = blackWins[n - 1];
        const std::string number = std::to_string(n);
        bool found = false;
        // Tiles are 25 pixels wide and start at 62, so the text starts at 25 * x + 65. Move 1 on
        // (3, 7) has its number at (140, 240).
        for (const drawntext& t : probeTexts())
            if (t.text == number && t.x == 25 * x + 65 && t.y == 25 * y + 65) {
                found = true;
                EXPECT_EQ(t.color, n % 2 ? WHITE : BLACK) << "move " << n;
                EXPECT_EQ(t.height, 15);
                EXPECT_EQ(t.face, "宋体");
                // The text box is wider than the tile: from 3 pixels in, 45 pixels end 23 pixels
                // beyond it. Long numbers can therefore reach into the next tile.
                EXPECT_EQ(t.w, 45);
            }
        EXPECT_TRUE(found) << "move " << n;
    }
    for (const numbe& label : num)
        EXPECT_EQ(label.lon, 0);
}

TEST_F(Pvp, RestartAfterAReplayDrawsTheBoardWithoutItsNumbers)
{
    // Move 100 on (3, 3): its three digits reach into the empty tile (4, 3) beside it.
    std::string record;
    // Moves 1 to 99 fill rows from row 5 down, 15 to a row; move 99 lands on (8, 11). Rows 1 and 3
    // stay free for the two tiles compared below.
    for (int n = 1; n < 100; ++n)
        record += std::to_string(n) + " " + std::to_string((n - 1) % 15) + " " + std::to_string(5 + (n - 1) / 15) + " 0\n";
    writeFile("txt/pvp/1.txt", record + "100 3 3 0\n");
    // Tile (4, 3) against the empty tile (10, 1), pixel by pixel.
    auto sameAsEmpty = [] {
        // The offsets are 25 times the cell: 100 and 75 for (4, 3), 250 and 25 for (10, 1). The
        // loops thus start at pixels (162, 137) and (312, 87).
        for (int dx = 0; dx < 25; ++dx)
            for (int dy = 0; dy < 25; ++dy)
                if (probePixel(62 + 100 + dx, 62 + 75 + dy) != probePixel(62 + 250 + dx, 62 + 25 + dy))
                    return false;
        return true;
    };
    clicks(pvp, {{30, 330}, {470, 440}}, 2, [&](int i) {
        // Checked after the replay and before the restart: if the number did not reach into the
        // tile, the final comparison would pass without proving anything.
        if (i == 0) {
            EXPECT_FALSE(sameAsEmpty());  // the tail of the number 100
        }
    });
    EXPECT_EQ(stonesOnBoard(), 0);
    EXPECT_TRUE(sameAsEmpty());
}

TEST_F(Pvp, ReplayOfAMissingRecordShowsAnEmptyBoardAndTheDrawText)
{
    clicks(pvp, {{30, 370}});
    EXPECT_EQ(win, -1);
    EXPECT_EQ(stonesOnBoard(), 0);
    // A record that does not exist gives no moves and no winner, and the text falls to the draw.
    // Reading it must not create the folder either.
    EXPECT_EQ(replayText(), "复盘棋局2,平局。");
    EXPECT_FALSE(std::filesystem::exists("txt"));
}

TEST_F(Pvp, ReplayIsRefusedOnceAStoneIsDown)
{
    writeFile("txt/pvp/1.txt", blackWinsRecord);
    clicks(pvp, {{px(0), px(0)}, {30, 330}});
    EXPECT_EQ(win, 0);
    EXPECT_EQ(stonesOnBoard(), 1);
}

struct mappingCase {
    const char* name;
    int x, y;
    int cellx, celly;  // -1: nothing placed
};
// Test names and failure messages show the case by its name.
void PrintTo(const mappingCase& c, std::ostream* os) { *os << c.name; }

class PvpMapping : public ScreenTest, public testing::WithParamInterface<mappingCase> {};

TEST_P(PvpMapping, PixelsMapToCells)
{
    const mappingCase& c = GetParam();
    writeFile("txt/pvp/1.txt", "1 1 1 0\n");
    // player is still 2, so the stone placed is black's although step is 1. A step above 0 also
    // means no rotation, and a miss can be checked by 1.txt staying as written.
    step = 1;  // a game under way: the replay buttons are refused
    clicks(pvp, {{c.x, c.y}});
    if (c.cellx < 0) {
        EXPECT_EQ(stonesOnBoard(), 0);
        EXPECT_EQ(readFile("txt/pvp/1.txt"), "1 1 1 0\n");
    } else {
        EXPECT_EQ(stonesOnBoard(), 1);
        EXPECT_EQ(chessBord[c.cellx][c.celly], 2);
    }
}

// Column n covers pixels 62 + 25n to 86 + 25n, and column 0 also takes pixel 61. So 86 gives 0, 87
// gives 1, 436 gives 14 and 437 is off the board. In the last case y 320 gives row 10, since 258 /
// 25 is 10.
INSTANTIATE_TEST_SUITE_P(Clicks, PvpMapping,
                         testing::Values(mappingCase{"TopLeftCorner", 61, 61, 0, 0},
                                         mappingCase{"LastPixelOfColumn0", 86, 100, 0, 1},
                                         mappingCase{"FirstPixelOfColumn1", 87, 100, 1, 1},
                                         mappingCase{"LastColumn", 436, 100, 14, 1},
                                         mappingCase{"ColumnPastTheBoard", 437, 100, -1, -1},
                                         mappingCase{"RowPastTheBoard", 100, 438, -1, -1},
                                         mappingCase{"LeftOfTheBoard", 60, 100, -1, -1},
                                         mappingCase{"ReplayZoneWhileInPlay", 61, 320, 0, 10}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Pvp, PressOnTheSharedEdgeOfReplayAndBoardStartsTheReplayBeforeAnyMove)
{
    clicks(pvp, {{61, 320}});
    EXPECT_EQ(win, -1);
    // There is no record, so the replay shows an empty board; a press taken as a move would have
    // left a stone on (0, 10).
    EXPECT_EQ(stonesOnBoard(), 0);
}

TEST_F(Pvp, AHeldPressPlacesOneStone)
{
    run(pvp, [](int f) {
        if (f == 0)
            probePush(press(px(4), px(4)));
        return f < 10;
    });
    EXPECT_EQ(stonesOnBoard(), 1);
    EXPECT_EQ(step, 1);
    EXPECT_EQ(player, 1);
}

TEST_F(Pvp, The225thStoneWithoutAFiveDraws)
{
    for (int x = 0; x < 15; ++x)
        for (int y = 0; y < 15; ++y)
            chessBord[x][y] = fullBoardCode(x, y);
    // The gap must be black's in the pattern, because black is to move and the click has to
    // restore the same colour for the board to stay without a five.
    ASSERT_EQ(fullBoardCode(0, 0), 2);
    chessBord[0][0] = 0;
    step = 224;
    writeFile("txt/pvp/1.txt", "");  // the game's record so far, its lines aside
    clicks(pvp, {{px(0), px(0)}});
    EXPECT_EQ(chessBord[0][0], 2);
    EXPECT_EQ(win, 3);
    EXPECT_EQ(statusText(), "  平局  ");
    EXPECT_EQ(step, 225);
    EXPECT_EQ(readFile("txt/pvp/1.txt"), "225 0 0 3\n");
}

TEST_F(Pvp, RestartBeforeAnyMoveTouchesNoRecord)
{
    clicks(pvp, {{470, 440}, {470, 440}});
    EXPECT_FALSE(std::filesystem::exists("txt"));
    EXPECT_EQ(statusText(), "该黑棋了");
}

TEST_F(Pvp, BackResetsTheGameAndLeavesTheScreen)
{
    // Starts as true because leaving the screen ends run() without a further call to the script.
    // Only a script still called at frame 5 sets it to false.
    bool left = true;
    run(pvp, [&](int f) {
        if (f == 0)
            probePush(press(px(2), px(2)));
        if (f == 2)
            probePush(press(470, 480));
        if (f > 4) {
            left = false;  // still running: the back button did not leave
            return false;
        }
        return true;
    });
    EXPECT_TRUE(left);
    EXPECT_EQ(stonesOnBoard(), 0);
    EXPECT_EQ(step, 0);
    // Going back resets the board and step but keeps the record of the unfinished game.
    EXPECT_EQ(readFile("txt/pvp/1.txt"), "1 2 2 0\n");
}

}  // namespace
