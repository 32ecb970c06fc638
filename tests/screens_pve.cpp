/*
 * Plays the person-against-machine screen through frame scripts and checks the board, turn text,
 * result and record file. The machine moves first with code 2, the person has code 1. A script
 * sees the state after its frame, so a press pushed at frame f shows its stone at f + 1 and the
 * machine's answer at f + 2. Tests that start in mid-game set board, step and record together,
 * since later moves are appended to the record already there.
 */
#include "core/records.h"
#include "screens/modes.h"
#include "screens_fixture.h"

namespace {

using Pve = ScreenTest;

TEST_F(Pve, TheMachineOpensOnTheCentreWithoutAClick)
{
    run(pve, [](int f) {
        EXPECT_EQ(chessBord[7][7], 2) << "frame " << f;
        return f < 3;
    });
    EXPECT_EQ(stonesOnBoard(), 1);
    EXPECT_EQ(step, 1);
    EXPECT_EQ(statusText(), "该人类了");
    // The opening alone is not written; it reaches the record together with the person's first
    // stone, as the next test shows.
    EXPECT_FALSE(std::filesystem::exists("txt"));
}

TEST_F(Pve, ThePersonsFirstStoneStartsTheRecordAndTheMachineAnswersNextFrame)
{
    writeFile("txt/pve/1.txt", "old game\n");
    run(pve, [](int f) {
        if (f == 0)
            probePush(press(px(3), px(3)));
        if (f == 1) {
            // The frame of the person's stone: the machine has not answered yet.
            EXPECT_EQ(readFile("txt/pve/1.txt"), "1 7 7 0\n2 3 3 0\n");
            EXPECT_EQ(readFile("txt/pve/2.txt"), "old game\n");
            EXPECT_EQ(stonesOnBoard(), 2);
            EXPECT_EQ(statusText(), "该机器了");
            EXPECT_EQ(replayText(), "开局后不能复盘");
        }
        return f < 2;
    });
    EXPECT_EQ(stonesOnBoard(), 3);
    EXPECT_EQ(step, 3);
    EXPECT_EQ(statusText(), "该人类了");
    // The test does not fix which cell the machine picks, so the third line is parsed and its cell
    // looked up on the board.
    const auto lines = splitLines(readFile("txt/pve/1.txt"));
    ASSERT_EQ(lines.size(), 3u);
    int n, x, y, state;
    ASSERT_EQ(std::sscanf(lines[2].c_str(), "%d %d %d %d", &n, &x, &y, &state), 4);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(chessBord[x][y], 2);
    EXPECT_EQ(state, 0);
}

TEST_F(Pve, AFiveByTheMachineIsItsWin)
{
    // X is code 2 and O is code 1; chessBord takes the column first, then the row. The four X fill
    // columns 3 to 6 of row 3, so a stone on (2, 3) makes five.
    setBoard(R"(
        ...............
        ...............
        ...............
        ...XXXX........
        ...............
        ...OOO.........
        ...............
        ...............
        ...............
        ...............
        .........O.....
        ...............
        ...............
        ...............
        ...............)");
    step = 8;
    writeFile("txt/pve/1.txt", "earlier moves\n");
    run(pve, [](int f) { return f < 2; });
    EXPECT_EQ(chessBord[2][3], 2);
    EXPECT_EQ(win, 1);
    EXPECT_EQ(statusText(), "机器获胜");
    EXPECT_EQ(readFile("txt/pve/1.txt"), "earlier moves\n9 2 3 1\n");
}

TEST_F(Pve, AFiveByThePersonIsTheirWin)
{
    // The machine can block one end of the open four only.
    setBoard(R"(
        ...............
        ...............
        ...............
        ...XXX.........
        ...............
        ...OOOO........
        ...............
        ...............
        ...............
        ..X............
        ...............
        ...............
        ...............
        ...............
        ...............)");
    step = 8;
    writeFile("txt/pve/1.txt", "earlier moves\n");
    // The machine moves before the click counts and takes (2, 5) as move 9. The click on (7, 5)
    // then completes columns 3 to 7 as move 10, written with state 2.
    clicks(pve, {{px(7), px(5)}});
    EXPECT_EQ(chessBord[2][5], 2);
    EXPECT_EQ(win, 2);
    EXPECT_EQ(statusText(), "人类获胜");
    EXPECT_EQ(readFile("txt/pve/1.txt"), "earlier moves\n9 2 5 0\n10 7 5 2\n");
    EXPECT_EQ(stonesOnBoard(), 10);  // the machine makes no move after the end
}

TEST_F(Pve, The224thStoneDraws)
{
    for (int x = 0; x < 15; ++x)
        for (int y = 0; y < 15; ++y)
            chessBord[x][y] = fullBoardCode(x, y);
    ASSERT_EQ(fullBoardCode(2, 0), 1);
    chessBord[2][0] = 0;  // the person's
    chessBord[0][0] = 0;  // left empty by the draw
    step = 223;
    // The person must be the one to move, so that the click supplies stone 224. That stone ends
    // the game with one of the 225 cells still empty.
    player = 1;
    writeFile("txt/pve/1.txt", "");  // the game's record so far, its lines aside
    clicks(pve, {{px(2), px(0)}});
    EXPECT_EQ(chessBord[2][0], 1);
    EXPECT_EQ(chessBord[0][0], 0);
    EXPECT_EQ(win, 3);
    EXPECT_EQ(statusText(), "  平局  ");
    EXPECT_EQ(readFile("txt/pve/1.txt"), "224 2 0 3\n");
}

TEST_F(Pve, ReplayIsAllowedAfterTheOpeningAndRefusedAfterThePersonsStone)
{
    writeFile("txt/pve/1.txt", "1 7 7 0\n2 8 8 2\n");
    // The machine's opening is already down, so replay has to be allowed at step 1 and not just on
    // an empty board.
    clicks(pve, {{30, 330}});
    EXPECT_EQ(win, -1);
    EXPECT_EQ(replayText(), "复盘棋局1,人类胜。");
    EXPECT_EQ(stonesOnBoard(), 2);  // the record's stones; the machine waits during a replay

    clearstate();
    run(pve, [](int f) {
        if (f == 0)
            probePush(press(px(3), px(3)));
        if (f == 1)
            probePush(press(30, 330));  // step is 2 when this press is read
        return f < 3;
    });
    EXPECT_NE(win, -1);
    EXPECT_EQ(step, 3);
}

TEST_F(Pve, AHeldRestartShowsTheMachinesOpeningThroughout)
{
    clicks(pve, {{px(3), px(3)}});
    run(pve, [](int f) {
        // No release follows, so the button stays held. The checks on frames 1 to 6 would catch
        // even one frame with an empty board.
        if (f == 0)
            probePush(press(470, 440));
        if (f >= 1) {
            EXPECT_EQ(stonesOnBoard(), 1) << "frame " << f;
            EXPECT_EQ(chessBord[7][7], 2) << "frame " << f;
            EXPECT_EQ(statusText(), "该人类了") << "frame " << f;
        }
        return f < 6;
    });
}

TEST_F(Pve, ANoMoveAnswerPlacesAndRecordsNothing)
{
    for (int x = 0; x < 15; ++x)
        for (int y = 0; y < 15; ++y)
            chessBord[x][y] = fullBoardCode(x, y);
    // The board is full but step is far below 224, so the game has not ended by count and the
    // machine is asked to move with no empty cell left.
    step = 100;
    run(pve, [](int f) { return f < 3; });
    EXPECT_EQ(step, 100);
    EXPECT_EQ(win, 0);
    EXPECT_EQ(player, 2);
    EXPECT_FALSE(std::filesystem::exists("txt"));
}

}  // namespace
