// Many machine-against-machine games through the real screen: each ends, never plays onto a taken
// cell, and replays from its record to the board it ended on. GOMOKU_SOAK_GAMES sets how many.
#include <cstdlib>

#include "chooser/choose.h"
#include "screens/modes.h"
#include "screens_fixture.h"

namespace {

int soakGames()
{
    const char* games = std::getenv("GOMOKU_SOAK_GAMES");
    return games ? std::atoi(games) : 1000;
}

using Soak = ScreenTest;

TEST_F(Soak, MachineGamesEndAndReplayToTheirFinalBoard)
{
    const std::time_t base = 1'700'000'000;
    int finished[4] = {};
    for (int game = 0; game < soakGames(); ++game) {
        int final[15][15] = {};
        int phase = 0;
        run(eve, [&](int f) {
            // A new second for every move, as when a person clicks on: the draws vary within a game.
            pinSecond(base + game * 1000 + f * 3);
            if (f == 0) {
                probePush(press(470, 410));  // start
            } else if (f == 1) {
                probePush(press(240, 470));  // next move, held: one stone per frame
            } else if (phase == 0) {
                EXPECT_EQ(stonesOnBoard(), step) << "game " << game;
                if (win != 0) {
                    std::copy(&chessBord[0][0], &chessBord[0][0] + 225, &final[0][0]);
                    probePush(press(470, 440));  // restart
                    phase = 1;
                }
            } else if (phase == 1) {
                probePush(press(30, 330));  // replay the game just played
                phase = 2;
            } else {
                return false;
            }
            return f < 400;
        });
        ASSERT_EQ(phase, 2) << "game " << game << " did not end";
        ASSERT_TRUE(std::equal(&chessBord[0][0], &chessBord[0][0] + 225, &final[0][0])) << "game " << game;
        ++finished[winner];
        clearstate();
        msg = {};  // the replay press would otherwise act again in the next game
    }
    pinSecond(std::nullopt);
    std::printf("games won by black %d, by white %d, drawn %d\n", finished[1], finished[2], finished[3]);
}

}  // namespace
