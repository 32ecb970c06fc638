#include <gtest/gtest.h>

#include <array>
#include <ctime>

#include "chooser/choose.h"

namespace {

// Every test leaves the pick on the real clock, as the game has it.
class Choose : public testing::Test {
protected:
    void TearDown() override { pinSecond(std::nullopt); }
};

// The first second, counting from 0, whose draw is exactly `draw`.
std::time_t secondOf(int draw)
{
    for (std::time_t second = 0; second < (std::time_t{1} << 24); ++second)
        if (drawOf(second) == draw)
            return second;
    ADD_FAILURE() << "no second with draw " << draw;
    return 0;
}

TEST_F(Choose, LowHalfGivesTheFirstValueHighHalfTheSecond)
{
    const struct {
        int draw;
        int expected;
    } cases[] = {{0, 10}, {16383, 10}, {16384, 20}, {32767, 20}};
    for (const auto& c : cases) {
        pinSecond(secondOf(c.draw));
        EXPECT_EQ(choose(10, 20), c.expected) << "draw " << c.draw;
    }
}

TEST_F(Choose, EveryPickInOneSecondTakesTheSameSide)
{
    for (std::time_t second = 1000; second < 1040; ++second) {
        pinSecond(second);
        const bool high = choose(0, 1) == 1;
        EXPECT_EQ(choose(67, 127), high ? 127 : 67) << "second " << second;
        EXPECT_EQ(choose(5, 5), 5);
        EXPECT_EQ(choose(224, 0), high ? 0 : 224) << "second " << second;
    }
}

TEST_F(Choose, SecondWithDrawPinsTheSide)
{
    // Back and forth, so that a draw remembered from an earlier second would show.
    for (bool high : {false, true, false, true}) {
        pinSecond(secondWithDraw(high));
        EXPECT_EQ(choose(81, 143), high ? 143 : 81);
        EXPECT_EQ(drawOf(secondWithDraw(high)) >= 16384, high);
    }
}

TEST_F(Choose, UnpinnedFollowsTheClock)
{
    pinSecond(secondWithDraw(true));
    pinSecond(std::nullopt);
    for (int attempt = 0; attempt < 5; ++attempt) {
        const std::time_t before = std::time(nullptr);
        const int side = choose(0, 1);
        if (std::time(nullptr) != before)
            continue;  // the second turned during the pick
        EXPECT_EQ(side, drawOf(before) >= 16384 ? 1 : 0);
        return;
    }
    FAIL() << "the clock kept turning";
}

TEST_F(Choose, OnlyTheLow32BitsOfTheSecondCount)
{
    for (std::time_t second : {std::time_t{0}, std::time_t{1700000000}, std::time_t{4294967295}})
        EXPECT_EQ(drawOf(second + (std::time_t{1} << 32)), drawOf(second)) << second;
}

// Pinned so that a change of generator, or of how it is seeded, shows: the same second must give
// the same draws on every platform and in every build.
TEST_F(Choose, DrawsAreTheSameEverywhere)
{
    EXPECT_EQ(drawOf(0), 12985);
    EXPECT_EQ(drawOf(1), 30160);
    EXPECT_EQ(drawOf(2), 20922);
    EXPECT_EQ(drawOf(1700000000), 4756);
    EXPECT_EQ(drawOf(4294967295), 3864);
}

TEST_F(Choose, DrawsAreEvenlySpread)
{
    constexpr int seconds = 1 << 18;
    std::array<int, 16> buckets{};
    int low = 0;
    for (std::time_t second = 1700000000; second < 1700000000 + seconds; ++second) {
        const int draw = drawOf(second);
        ASSERT_GE(draw, 0);
        ASSERT_LE(draw, 32767);
        ++buckets[draw / 2048];
        low += draw < 16384;
    }
    EXPECT_NEAR(low, seconds / 2, seconds / 100);
    for (int count : buckets)
        EXPECT_NEAR(count, seconds / 16, seconds / 16 / 20);
}

}  // namespace
