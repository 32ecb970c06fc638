// The engine's levels on the game screens: the frames go on while it thinks, its answer is placed
// and recorded as the game's own player's, and a new game drops a search still running.
#include <SDL2/SDL.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "core/records.h"
#include "core/settings.h"
#include "screens/modes.h"
#include "screens/thinking.h"
#include "screens_fixture.h"

namespace {

class Levels : public ScreenTest {
protected:
    void TearDown() override
    {
        holdAnswers(false);
        dropThinking();
        thinkingBudget(std::nullopt);
        machineLevel[1] = machineLevel[2] = 0;
        settings = {};
        ScreenTest::TearDown();
    }

    // A budget of nodes alone: the same search at any load, over in milliseconds.
    static budget fewNodes()
    {
        budget b;
        b.ms = 0;
        b.nodes = 2000;
        return b;
    }

    // Runs the screen until `done` holds before a frame, the script acting first; false when
    // 20 seconds of wall time pass first (the frames follow each other at once meanwhile).
    static bool runUntil(void (*screen)(), std::function<void(int f)> script, std::function<bool()> done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        bool reached = false;
        run(screen, [&](int f) {
            script(f);
            reached = done();
            return !reached && std::chrono::steady_clock::now() < end;
        });
        return reached;
    }
};

struct levelCase {
    const char* name;
    int level;
};
const levelCase levelCases[] = {{"Chuji", 1}, {"Dashi", 4}};

class PveLevel : public Levels, public testing::WithParamInterface<levelCase> {};

// The answer is held for 60 frames: a screen that waited on the search would show fewer.
TEST_P(PveLevel, TheFramesGoOnWhileTheMachineThinksAndItsAnswerIsRecorded)
{
    settings.level = GetParam().level;  // the screen's level as it opens
    holdAnswers(true);
    writeFile("txt/pve/1.txt", "old game\n");
    int thinkingFrames = 0;
    const bool answered = runUntil(
        pve,
        [&](int f) {
            if (f == 0)
                probePush(press(px(3), px(3)));
            if (f == 1)
                probePush(release(px(3), px(3)));
            if (f >= 3 && f < 63) {
                EXPECT_EQ(win, -2) << "frame " << f;
                EXPECT_EQ(statusText(), "该机器了") << "frame " << f;
                EXPECT_EQ(stonesOnBoard(), 2) << "frame " << f;
                thinkingFrames += win == -2;
            }
            if (f == 20)
                probePush(press(px(10), px(10)));  // no move while the machine thinks
            if (f == 21)
                probePush(release(px(10), px(10)));
            if (f == 63)
                holdAnswers(false);
        },
        [] { return stonesOnBoard() == 3; });
    ASSERT_TRUE(answered);
    EXPECT_EQ(thinkingFrames, 60);
    EXPECT_EQ(chessBord[10][10], 0);
    EXPECT_EQ(win, 0);
    EXPECT_EQ(step, 3);
    EXPECT_EQ(player, 1);
    EXPECT_EQ(statusText(), "该人类了");
    EXPECT_EQ(readFile("txt/pve/2.txt"), "old game\n");
    const auto lines = splitLines(readFile("txt/pve/1.txt"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "1 7 7 0");
    EXPECT_EQ(lines[1], "2 3 3 0");
    int n, x, y, state;
    ASSERT_EQ(std::sscanf(lines[2].c_str(), "%d %d %d %d", &n, &x, &y, &state), 4);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(chessBord[x][y], 2);
    EXPECT_EQ(state, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, PveLevel, testing::ValuesIn(levelCases),
                         [](const testing::TestParamInfo<levelCase>& c) { return std::string(c.param.name); });

// The window's picture changes nothing while the engine thinks: the screen must not go to sleep
// until the window's next event, or the answer would wait for one.
TEST_F(Levels, TheScreenStaysAwakeWhileTheMachineThinks)
{
    settings.level = 4;
    thinkingBudget(fewNodes());
    holdAnswers(true);
    probeSleep(true);
    const int asleep = probeSleeps();
    std::atomic<int> frame{0}, sleptAt{-1};
    std::atomic<bool> ended{false};
    std::thread waker([&] {
        while (!ended && probeSleeps() == asleep)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!ended) {
            sleptAt = frame.load();
            SDL_Event wake{};
            wake.type = SDL_USEREVENT;
            SDL_PushEvent(&wake);
        }
    });
    int landed = -1;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    run(pve, [&](int f) {
        frame = f;
        if (f == 0)
            probePush(press(px(3), px(3)));
        if (f == 1)
            probePush(release(px(3), px(3)));
        if (f == 50)
            holdAnswers(false);
        if (landed < 0 && stonesOnBoard() == 3)
            landed = f;
        return sleptAt < 0 && std::chrono::steady_clock::now() < end;
    });
    ended = true;
    waker.join();
    probeSleep(false);
    ASSERT_GE(landed, 50) << "the answer came while it was held";
    EXPECT_GT(sleptAt, landed) << "the screen slept while the machine thought";
}

TEST_F(Levels, RestartDropsTheSearchAndItsAnswer)
{
    settings.level = 4;
    holdAnswers(true);
    run(pve, [](int f) {
        if (f == 0)
            probePush(press(px(3), px(3)));
        if (f == 1)
            probePush(release(px(3), px(3)));
        if (f == 5) {
            EXPECT_TRUE(thinking());
            EXPECT_EQ(win, -2);
            probePush(press(470, 440));  // 重玩, while the answer is held
        }
        if (f == 6) {
            // The same frame: the search dropped, the new game opened on the centre.
            EXPECT_FALSE(thinking());
            EXPECT_EQ(stonesOnBoard(), 1);
            EXPECT_EQ(chessBord[7][7], 2);
            probePush(release(470, 440));
        }
        if (f == 10)
            holdAnswers(false);  // an answer still held would come now
        return f < 200;
    });
    EXPECT_FALSE(thinking());
    EXPECT_EQ(stonesOnBoard(), 1);
    EXPECT_EQ(chessBord[7][7], 2);
    EXPECT_EQ(step, 1);
    EXPECT_EQ(player, 1);
    EXPECT_EQ(statusText(), "该人类了");
    EXPECT_EQ(readFile("txt/pve/1.txt"), "1 7 7 0\n2 3 3 0\n");  // the game left, with state 0
}

TEST_F(Levels, DashiBlocksTheFourOfThePerson)
{
    setBoard(R"(
        ...............
        .........X.....
        ...............
        ...............
        ...............
        ..XOOOO........
        ...............
        ...............
        ...............
        ...............
        ..........X....
        ...............
        ............X..
        ...............
        ...............)");
    step = 8;
    settings.level = 4;
    thinkingBudget(fewNodes());
    writeFile("txt/pve/1.txt", "earlier moves\n");
    ASSERT_TRUE(runUntil(pve, [](int) {}, [] { return stonesOnBoard() == 9; }));
    EXPECT_EQ(chessBord[7][5], 2);
    EXPECT_EQ(win, 0);
    EXPECT_EQ(statusText(), "该人类了");
    EXPECT_EQ(readFile("txt/pve/1.txt"), "earlier moves\n9 7 5 0\n");
}

class EveLevel : public Levels, public testing::WithParamInterface<levelCase> {};

const std::pair<int, int> startButton{470, 410};
const std::pair<int, int> nextButton{240, 470};

// Each click asks for one stone, which comes when the engine answers, the button long released;
// a held press asks again as soon as a stone is down.
TEST_P(EveLevel, EachClickPlaysOneStoneAndAHeldPressPlaysOn)
{
    settings.blackLevel = settings.whiteLevel = GetParam().level;
    thinkingBudget(fewNodes());
    int clicks = 0, still = 0;
    bool pressed = false, holding = false;
    // Start; three clicks, each once the last one's stone is down and 20 frames have added none;
    // then a press held.
    const bool done = runUntil(
        eve,
        [&](int f) {
            if (f == 0)
                probePush(press(startButton.first, startButton.second));
            if (f == 1)
                probePush(release(startButton.first, startButton.second));
            if (f < 2 || holding)
                return;
            if (pressed) {
                probePush(release(nextButton.first, nextButton.second));
                pressed = false;
                return;
            }
            EXPECT_LE(stonesOnBoard(), clicks) << "frame " << f;
            still = stonesOnBoard() == clicks && !thinking() ? still + 1 : 0;
            if (still == 20) {
                probePush(press(nextButton.first, nextButton.second));
                if (clicks == 3) {
                    EXPECT_EQ(statusText(), "点此继续");
                    EXPECT_EQ(splitLines(readFile("txt/eve/1.txt")).size(), 3u);
                    holding = true;
                } else {
                    pressed = true;
                    ++clicks;
                    still = 0;
                }
            }
        },
        [&] { return stonesOnBoard() >= 7 || win != 0; });
    ASSERT_TRUE(done) << clicks << " clicks, " << stonesOnBoard() << " stones";
    EXPECT_TRUE(holding);
    EXPECT_EQ(int(splitLines(readFile("txt/eve/1.txt")).size()), stonesOnBoard());
}

INSTANTIATE_TEST_SUITE_P(Levels, EveLevel, testing::ValuesIn(levelCases),
                         [](const testing::TestParamInfo<levelCase>& c) { return std::string(c.param.name); });

}  // namespace

namespace {

struct commandCase {
    const char* name;
    std::vector<std::string> args;
    bool read;       // the command line is taken
    int white, black;
    const char* rest;  // the game named, or null
};
const commandCase commandCases[] = {
    {"NoneIsTheGamesOwn", {}, true, 0, 0, nullptr},
    {"ALevelByName", {"--level", "大师"}, true, 4, 4, nullptr},
    {"ALevelByNumber", {"--level", "2"}, true, 2, 2, nullptr},
    {"EachColourItsOwn", {"--black", "高级", "--white", "初级"}, true, 1, 3, nullptr},
    {"TheLastNamedWins", {"--level", "高级", "--white", "入门"}, true, 0, 3, nullptr},
    {"AGameBesideTheLevel", {"game.txt", "--level", "1"}, true, 1, 1, "game.txt"},
    {"AGameAfterTheLevel", {"--level", "1", "h8i9"}, true, 1, 1, "h8i9"},
    {"ANumberBeyondTheLevels", {"--level", "5"}, false, 0, 0, nullptr},
    {"ANameOfNoLevel", {"--white", "master"}, false, 0, 0, nullptr},
    {"NoValue", {"--black"}, false, 0, 0, nullptr},
    {"ThinkMsWithoutANumber", {"--think-ms", "long"}, false, 0, 0, nullptr},
};

// The run's command line read afresh with no level on it: no colour named.
void forgetCommandLine()
{
    char name[] = "gomoku";
    char* argv[] = {name};
    std::optional<std::string> rest;
    readLevels(1, argv, rest);
}

class CommandLine : public testing::TestWithParam<commandCase> {
protected:
    void TearDown() override
    {
        machineLevel[1] = machineLevel[2] = 0;
        forgetCommandLine();
    }
};

TEST_P(CommandLine, ReadsTheLevels)
{
    std::vector<std::string> words{"gomoku"};
    words.insert(words.end(), GetParam().args.begin(), GetParam().args.end());
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    // Windows' command line is read anew from the system (commandarg), which a test cannot set:
    // there tests/levels.sh runs the game with its options.
    if (argv.size() > 1 && commandarg(int(argv.size()), argv.data(), 1) != argv[1])
        GTEST_SKIP() << "the system's own command line is read in place of argv";
    std::optional<std::string> rest;
    testing::internal::CaptureStderr();
    EXPECT_EQ(readLevels(int(argv.size()), argv.data(), rest), GetParam().read);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.empty(), GetParam().read) << said;
    if (!GetParam().read)
        return;
    EXPECT_EQ(machineLevel[1], GetParam().white);
    EXPECT_EQ(machineLevel[2], GetParam().black);
    EXPECT_EQ(rest.has_value(), GetParam().rest != nullptr);
    if (rest && GetParam().rest) {
        EXPECT_EQ(*rest, GetParam().rest);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, CommandLine, testing::ValuesIn(commandCases),
                         [](const testing::TestParamInfo<commandCase>& c) { return std::string(c.param.name); });

// The levels a screen opens with: the player's kept settings for its mode, the command line's
// for the colours it named, whatever the screen before had.
struct keptCase {
    const char* name;
    std::vector<std::string> args;
    void (*screen)();
    int white, black;  // machineLevel once the screen has opened; -1: no machine plays it there
};
const keptCase keptCases[] = {
    {"PveTheKeptLevel", {}, pve, -1, 3},
    {"EveEachColoursOwn", {}, eve, 2, 1},
    {"PveTheCommandLinesBlack", {"--black", "4"}, pve, -1, 4},
    {"EveTheCommandLinesColourAndTheKeptOther", {"--white", "入门"}, eve, 0, 1},
    {"TheCommandLinesLevelOverEveryKeptOne", {"--level", "0"}, eve, 0, 0},
};

class KeptLevels : public ScreenTest, public testing::WithParamInterface<keptCase> {
protected:
    void TearDown() override
    {
        machineLevel[1] = machineLevel[2] = 0;
        settings = {};
        forgetCommandLine();
        ScreenTest::TearDown();
    }
};

TEST_P(KeptLevels, AreTheScreensAsItOpens)
{
    std::vector<std::string> words{"gomoku"};
    words.insert(words.end(), GetParam().args.begin(), GetParam().args.end());
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    if (argv.size() > 1 && commandarg(int(argv.size()), argv.data(), 1) != argv[1])
        GTEST_SKIP() << "the system's own command line is read in place of argv";
    std::optional<std::string> rest;
    ASSERT_TRUE(readLevels(int(argv.size()), argv.data(), rest));
    settings.level = 3;
    settings.blackLevel = 1;
    settings.whiteLevel = 2;
    // The other mode's screen first: its levels are not this one's.
    run(GetParam().screen == pve ? eve : pve, [](int) { return false; });
    int white = -1, black = -1;
    run(GetParam().screen, [&](int) {
        white = machineLevel[1];
        black = machineLevel[2];
        return false;
    });
    if (GetParam().white >= 0) {
        EXPECT_EQ(white, GetParam().white);
    }
    EXPECT_EQ(black, GetParam().black);
}

INSTANTIATE_TEST_SUITE_P(Levels, KeptLevels, testing::ValuesIn(keptCases),
                         [](const testing::TestParamInfo<keptCase>& c) { return std::string(c.param.name); });

}  // namespace
