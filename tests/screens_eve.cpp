#include "chooser/choose.h"
#include "core/records.h"
#include "screens/modes.h"
#include "screens_fixture.h"

namespace {

class Eve : public ScreenTest {
protected:
    void TearDown() override
    {
        pinSecond(std::nullopt);
        ScreenTest::TearDown();
    }
};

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
    writeFile("txt/eve/1.txt", "old game\n");
    clicks(eve, {startButton});
    EXPECT_EQ(statusText(), "点此继续");
    EXPECT_EQ(replayText(), "开局后不能复盘");
    clicks(eve, {nextButton});
    EXPECT_EQ(chessBord[7][7], 2);
    EXPECT_EQ(readFile("txt/eve/1.txt"), "1 7 7 0\n");
    EXPECT_EQ(readFile("txt/eve/2.txt"), "old game\n");
    clicks(eve, {nextButton});
    EXPECT_EQ(stonesOnBoard(), 2);
    EXPECT_EQ(player, 2);
    EXPECT_EQ(splitLines(readFile("txt/eve/1.txt")).size(), 2u);
    EXPECT_EQ(statusText(), "点此继续");
}

TEST_F(Eve, AHeldPressPlaysOneStonePerFrame)
{
    clicks(eve, {startButton});
    run(eve, [](int f) {
        if (f == 0)
            probePush(press(nextButton.first, nextButton.second));
        if (f >= 1) {
            EXPECT_EQ(stonesOnBoard(), f) << "frame " << f;
        }
        return f < 5;
    });
}

TEST_F(Eve, WholeGamesEndAndReplayToTheirFinalBoard)
{
    for (bool high : {false, true}) {
        SCOPED_TRACE(high ? "high draw" : "low draw");
        pinSecond(secondWithDraw(high));
        clearstate();
        clicks(eve, {startButton});
        run(eve, [](int f) {
            if (f == 0)
                probePush(press(nextButton.first, nextButton.second));
            return win == 0 && f < 300;
        });
        ASSERT_NE(win, 0);
        const std::string result = statusText();
        EXPECT_TRUE(result == "黑棋获胜" || result == "白棋获胜" || result == "  平局  ") << result;
        const auto lines = splitLines(readFile("txt/eve/1.txt"));
        ASSERT_EQ(int(lines.size()), step);
        EXPECT_EQ(lines.back().back() - '0', win);

        int final[15][15];
        std::copy(&chessBord[0][0], &chessBord[0][0] + 225, &final[0][0]);
        clicks(eve, {{470, 440}, {30, 330}});
        EXPECT_EQ(win, -1);
        EXPECT_TRUE(std::equal(&chessBord[0][0], &chessBord[0][0] + 225, &final[0][0]));
    }
}

TEST_F(Eve, StartIsRefusedWhileStonesAreOnTheBoard)
{
    clicks(eve, {startButton, nextButton, nextButton, nextButton, startButton});
    EXPECT_EQ(step, 3);
    clicks(eve, {nextButton});
    EXPECT_EQ(splitLines(readFile("txt/eve/1.txt")).size(), 4u);
    EXPECT_FALSE(std::filesystem::exists("txt/eve/2.txt"));
}

TEST_F(Eve, RestartKeepsTheGameStarted)
{
    clicks(eve, {startButton, nextButton, {470, 440}});
    EXPECT_EQ(stonesOnBoard(), 0);
    EXPECT_EQ(statusText(), "该黑棋了");
    clicks(eve, {nextButton});
    EXPECT_EQ(chessBord[7][7], 2);
}

TEST_F(Eve, ANoMoveAnswerPlacesAndRecordsNothing)
{
    clicks(eve, {startButton});
    for (int x = 0; x < 15; ++x)
        for (int y = 0; y < 15; ++y)
            chessBord[x][y] = fullBoardCode(x, y);
    step = 100;
    clicks(eve, {nextButton});
    EXPECT_EQ(step, 100);
    EXPECT_EQ(win, 0);
    EXPECT_FALSE(std::filesystem::exists("txt"));
}

}  // namespace
