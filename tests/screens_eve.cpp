#include "chooser/choose.h"
#include "core/records.h"
#include "screens/modes.h"
#include "screens_fixture.h"

namespace {

using Eve = ScreenTest;  // whose tear-down lets go of a second that a test pinned

const std::pair<int, int> startButton{470, 410};
const std::pair<int, int> nextButton{240, 470};

TEST_F(Eve, TheStatusBoxPlaysNothingBeforeTheStart)
{
    clicks(eve, {nextButton, nextButton});
    EXPECT_EQ(stonesOnBoard(), 0);
    EXPECT_EQ(statusText(), "该黑棋了");
    EXPECT_FALSE(std::filesystem::exists("txt"));
}

TEST_F(Eve, AfterTheStartEachClickPlaysOneStone)
{
    // An earlier record must survive a new game: once the first stone is recorded, the old 1.txt
    // is found as 2.txt.
    writeFile("txt/eve/1.txt", "old game\n");
    clicks(eve, {startButton, nextButton, nextButton}, 2, [](int i) {
        if (i == 0) {
            EXPECT_EQ(statusText(), "点此继续");
            EXPECT_EQ(replayText(), "开局后不能复盘");
            EXPECT_EQ(stonesOnBoard(), 0);
        }
        if (i == 1) {
            EXPECT_EQ(chessBord[7][7], 2);
            EXPECT_EQ(readFile("txt/eve/1.txt"), "1 7 7 0\n");
            EXPECT_EQ(readFile("txt/eve/2.txt"), "old game\n");
        }
    });
    EXPECT_EQ(stonesOnBoard(), 2);
    EXPECT_EQ(player, 2);
    EXPECT_EQ(splitLines(readFile("txt/eve/1.txt")).size(), 2u);
    EXPECT_EQ(statusText(), "点此继续");
}

TEST_F(Eve, AHeldPressPlaysOneStonePerFrame)
{
    run(eve, [](int f) {
        if (f == 0)
            probePush(press(startButton.first, startButton.second));
        if (f == 1)
            probePush(press(nextButton.first, nextButton.second));
        if (f >= 2) {
            // No release is ever pushed, so the one press keeps playing: one stone at frame 2,
            // five at frame 6.
            EXPECT_EQ(stonesOnBoard(), f - 1) << "frame " << f;
        }
        return f < 6;
    });
}

TEST_F(Eve, WholeGamesEndAndReplayToTheirFinalBoard)
{
    for (bool high : {false, true}) {
        SCOPED_TRACE(high ? "high draw" : "low draw");
        pinSecond(secondWithDraw(high));
        clearstate();
        msg = {};  // the last game's replay press would otherwise act again
        int final[15][15] = {};
        std::string result;
        int phase = 0;
        run(eve, [&](int f) {
            if (f == 0)
                probePush(press(startButton.first, startButton.second));
            if (f == 1)
                probePush(press(nextButton.first, nextButton.second));  // held: plays on
            // The result and the board are copied before the restart press, which clears them. The
            // replay press follows a frame later and must rebuild the same board from the record
            // alone.
            if (f > 1 && phase == 0 && win != 0) {
                result = statusText();
                std::copy(&chessBord[0][0], &chessBord[0][0] + 225, &final[0][0]);
                probePush(press(470, 440));  // restart
                phase = 1;
            } else if (phase == 1) {
                probePush(press(30, 330));  // replay 1
                phase = 2;
            } else if (phase == 2) {
                return false;
            }
            // A full board takes 225 frames at a stone a frame, so 300 is enough for the longest
            // game and still stops one that never ends.
            return f < 300;
        });
        ASSERT_EQ(phase, 2) << "the game did not end";
        EXPECT_TRUE(result == "黑棋获胜" || result == "白棋获胜" || result == "  平局  ") << result;
        const auto lines = splitLines(readFile("txt/eve/1.txt"));
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(int(lines.size()), ste);
        EXPECT_NE(lines.back().back(), '0');
        EXPECT_EQ(win, -1);
        EXPECT_TRUE(std::equal(&chessBord[0][0], &chessBord[0][0] + 225, &final[0][0]));
    }
}

TEST_F(Eve, StartIsRefusedWhileStonesAreOnTheBoard)
{
    clicks(eve, {startButton, nextButton, nextButton, nextButton, startButton, nextButton}, 2, [](int i) {
        if (i == 4) {
            EXPECT_EQ(step, 3);
        }
    });
    // The refused start left three stones, and the next click made four. They share one record; a
    // new game would have moved it to 2.txt.
    EXPECT_EQ(step, 4);
    EXPECT_EQ(splitLines(readFile("txt/eve/1.txt")).size(), 4u);
    EXPECT_FALSE(std::filesystem::exists("txt/eve/2.txt"));
}

TEST_F(Eve, RestartKeepsTheGameStarted)
{
    clicks(eve, {startButton, nextButton, {470, 440}, nextButton}, 2, [](int i) {
        if (i == 2) {
            EXPECT_EQ(stonesOnBoard(), 0);
            EXPECT_EQ(statusText(), "该黑棋了");
        }
    });
    // The stone after the restart needed no second press of start.
    EXPECT_EQ(stonesOnBoard(), 1);
    EXPECT_EQ(chessBord[7][7], 2);
}

TEST_F(Eve, ANoMoveAnswerPlacesAndRecordsNothing)
{
    clicks(eve, {startButton, nextButton}, 2, [](int i) {
        if (i == 0) {
            for (int x = 0; x < 15; ++x)
                for (int y = 0; y < 15; ++y)
                    chessBord[x][y] = fullBoardCode(x, y);
            // An arbitrary count: any move taken on the full board would change it.
            step = 100;
        }
    });
    EXPECT_EQ(step, 100);
    EXPECT_EQ(win, 0);
    EXPECT_EQ(stonesOnBoard(), 225);
    EXPECT_FALSE(std::filesystem::exists("txt"));
}

}  // namespace
