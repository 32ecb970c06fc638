// Quick clicks: a press and its release that reach the same frame (a touchpad's tap) act once,
// like a slow click, on every button that plays or starts.
#include "screens/modes.h"
#include "screens_fixture.h"

namespace {

struct quickCase {
    const char* name;
    void (*screen)();
    std::vector<std::pair<int, int>> before;  // slow clicks first
    std::pair<int, int> at;                   // then the quick one
    bool (*acted)(const std::string& status);
};
void PrintTo(const quickCase& c, std::ostream* os) { *os << c.name; }

class QuickClick : public ScreenTest, public testing::WithParamInterface<quickCase> {};

TEST_P(QuickClick, ActsExactlyOnce)
{
    const quickCase& c = GetParam();
    const int quick = 2 * int(c.before.size());
    run(c.screen, [&](int f) {
        if (f < quick) {
            auto [x, y] = c.before[f / 2];
            probePush(f % 2 == 0 ? press(x, y) : release(x, y));
        } else if (f == quick) {
            probePush(press(c.at.first, c.at.second));
            probePush(release(c.at.first, c.at.second));
        }
        return f < quick + 6;
    });
    EXPECT_TRUE(c.acted(statusText()));
}

const std::pair<int, int> cell44{px(4), px(4)}, startButton{470, 410}, nextButton{240, 470};

INSTANTIATE_TEST_SUITE_P(
    Clicks, QuickClick,
    testing::Values(
        quickCase{"BoardInPvp", pvp, {}, cell44, [](const std::string&) { return stonesOnBoard() == 1 && chessBord[4][4] == 2; }},
        // The machine's opening, the person's stone and the machine's answer.
        quickCase{"BoardInPve", pve, {}, cell44, [](const std::string&) { return stonesOnBoard() == 3 && chessBord[4][4] == 1; }},
        quickCase{"StartInEve", eve, {}, startButton,
                  [](const std::string& status) { return stonesOnBoard() == 0 && status == "点此继续"; }},
        quickCase{"NextMoveInEve", eve, {startButton}, nextButton,
                  [](const std::string&) { return stonesOnBoard() == 1 && chessBord[7][7] == 2; }}),
    [](const auto& info) { return info.param.name; });

}  // namespace
