// The position analyser, run as a program on a few positions whose answers are known.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct outcome {
    int status;
    std::string out, err;
};

// Whether `fd` has something to read within `patience` of the steady clock. A poll may end
// before its time (a signal, or a test run with the wall clock sped up, which shortens every
// timeout): it is asked again until the time is really up.
bool readable(int fd, std::chrono::milliseconds patience)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (auto now = std::chrono::steady_clock::now(); now < deadline; now = std::chrono::steady_clock::now()) {
        pollfd ready{fd, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
        if (poll(&ready, 1, int(left.count()) + 1) > 0)
            return true;
    }
    return false;
}

std::string slurp(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs build/gomoku-analyse, which is built beside the folder of this test program.
outcome analyse(const std::string& options, const std::string& input)
{
    const fs::path program =
        fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "gomoku-analyse";
    if (!fs::exists(program)) {
        ADD_FAILURE() << program << " is not built";
        return {-1, "", ""};
    }
    char pattern[] = "/tmp/gomoku-analyse-XXXXXX";
    const fs::path dir = mkdtemp(pattern);
    std::ofstream(dir / "in") << input;
    const std::string command = "'" + program.string() + "' " + options + " <'" +
                                (dir / "in").string() + "' >'" + (dir / "out").string() + "' 2>'" +
                                (dir / "err").string() + "'";
    const int raw = std::system(command.c_str());
    outcome result{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(dir / "out"), slurp(dir / "err")};
    fs::remove_all(dir);
    return result;
}

const std::string empty =
    "...............\n...............\n...............\n...............\n...............\n"
    "...............\n...............\n...............\n...............\n...............\n"
    "...............\n...............\n...............\n...............\n...............\n";

// The empty board with the given cells, as "xy" pairs of one letter each (x, y from 'a' = 0).
std::string board(std::initializer_list<std::pair<const char*, char>> stones)
{
    std::string text = empty;
    for (auto [cells, stone] : stones)
        for (const char* c = cells; c[0] && c[1]; c += 2)
            text[(c[1] - 'a') * 16 + (c[0] - 'a')] = stone;
    return text;
}

// An open two of black (7, 7), (8, 7) against white (3, 3); and the later-write example, black
// (8, 9), (9, 10), (9, 11) against white (9, 9).
const std::string openTwo = board({{"hhih", 'X'}, {"dd", 'O'}});
const std::string laterWrite = board({{"ijjkjl", 'x'}, {"jj", 'o'}});
// A four of black down the left edge, (0, 0) to (0, 3).
const std::string edgeFour = board({{"aaabacad", 'X'}});

TEST(Analyse, AnswersEachPositionOnBothDraws)
{
    const std::string input = openTwo + "\n" + laterWrite;
    outcome low = analyse("--draw low", input);
    EXPECT_EQ(low.status, 0) << low.err;
    EXPECT_EQ(low.out, "114 9 7\n158 8 10\n");
    outcome high = analyse("--player 2 --draw high", input);
    EXPECT_EQ(high.status, 0) << high.err;
    EXPECT_EQ(high.out, "111 6 7\n127 7 8\n");
}

TEST(Analyse, PlayerAndStepOptions)
{
    const struct {
        std::string options, input, out;
    } cases[] = {
        {"--player 1 --draw low", board({{"hh", 'X'}}), "81 6 5\n"},
        {"--player 1 --draw high", board({{"hh", 'X'}}), "143 8 9\n"},
        {"--player 1", empty, "112 7 7\n"},
        // The move count defaults to the stones on the board, so black completes its four...
        {"", edgeFour, "60 0 4\n"},
        // ...unless it is given as 0, when black opens on the centre.
        {"--step 0", edgeFour, "112 7 7\n"},
    };
    for (const auto& c : cases) {
        outcome got = analyse(c.options, c.input);
        EXPECT_EQ(got.status, 0) << c.options << ": " << got.err;
        EXPECT_EQ(got.out, c.out) << c.options;
    }
}

TEST(Analyse, FullBoardHasNoMove)
{
    std::string full;
    for (int y = 0; y < 15; ++y) {
        for (int x = 0; x < 15; ++x)
            full += (x + 2 * y) % 4 < 2 ? 'X' : 'O';
        full += '\n';
    }
    outcome got = analyse("--draw high", full + "\n" + openTwo);
    EXPECT_EQ(got.status, 0) << got.err;
    EXPECT_EQ(got.out, "-1 -1 -1\n111 6 7\n");
}

// The positions before a malformed one are answered already, as they were read.
TEST(Analyse, MalformedPositionNamesItsLine)
{
    std::string shortRow = openTwo;
    shortRow.erase(2 * 16, 1);  // line 3 has 14 cells
    std::string badCell = laterWrite;
    badCell[4 * 16 + 6] = '#';  // line 5
    const struct {
        const char* name;
        std::string input, line, out;
    } cases[] = {
        {"ShortRow", shortRow, "line 3", ""},
        {"BadCell", openTwo + "\n" + badCell, "line 21", "114 9 7\n"},
        {"MissingRow", openTwo.substr(0, 14 * 16) + "\n" + laterWrite, "line 15", ""},
        {"NoBlankLineBetween", openTwo + laterWrite, "line 16", "114 9 7\n"},
        {"EndsInsideAPosition", openTwo + "\n" + laterWrite.substr(0, 3 * 16), "line 19", "114 9 7\n"},
    };
    for (const auto& c : cases) {
        outcome got = analyse("--draw low", c.input);
        EXPECT_EQ(got.status, 2) << c.name;
        EXPECT_EQ(got.out, c.out) << c.name;
        EXPECT_NE(got.err.find(c.line), std::string::npos) << c.name << ": " << got.err;
    }
}

// Messages count characters, not bytes, and quote what they show with control bytes escaped.
TEST(Analyse, MessagesQuoteTheInputReadably)
{
    std::string chinese = openTwo, control = openTwo, tooLong = openTwo;
    chinese.replace(2 * 16 + 4, 1, "黑");    // still 15 characters on line 3
    control.replace(2 * 16 + 4, 1, "\x1b");  // an escape byte
    tooLong.replace(2 * 16, 15, std::string(100000, '.'));
    const struct {
        const char* name;
        std::string input, said;
    } cases[] = {
        {"ChineseCell", chinese, "line 3: character 5, '黑', is not a cell"},
        {"ControlByte", control, "line 3: character 5, '\\x1B', is not a cell"},
        {"RowOfChineseCharacters", board({}).replace(0, 15, "黑白黑白黑白黑白黑白黑白黑白"),
         "line 1: a row has 15 cells, this one has 14 characters"},
        {"VeryLongRow", tooLong, "line 3: a row has 15 cells, this one has 100000 characters"},
    };
    for (const auto& c : cases) {
        outcome got = analyse("", c.input);
        EXPECT_EQ(got.status, 2) << c.name;
        EXPECT_NE(got.err.find(c.said), std::string::npos) << c.name << ": " << got.err;
    }
}

TEST(Analyse, InputThatCannotBeReadOrAnswersThatCannotBeWrittenAreErrors)
{
    const fs::path program =
        fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "gomoku-analyse";
    std::string in = "/tmp/gomoku-analyse-in-" + std::to_string(getpid());
    std::ofstream(in) << openTwo;
    const struct {
        const char* name;
        std::string redirect, said;
    } cases[] = {
        {"InputIsAFolder", "</ >/dev/null", "cannot read the input: Is a directory"},
        {"OutputIsFull", "<" + in + " >/dev/full", "cannot write the answers: No space left on device"},
    };
    for (const auto& c : cases) {
        const std::string err = in + ".err";
        const int raw = std::system(("'" + program.string() + "' " + c.redirect + " 2>" + err).c_str());
        EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1) << c.name;
        EXPECT_NE(slurp(err).find(c.said), std::string::npos) << c.name << ": " << slurp(err);
        fs::remove(err);
    }
    fs::remove(in);
}

// A caller can hold a conversation: each position is answered before the next is sent.
TEST(Analyse, AnswersEachPositionBeforeTheInputEnds)
{
    const fs::path program =
        fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "gomoku-analyse";
    int in[2], out[2];
    ASSERT_EQ(pipe(in), 0);
    ASSERT_EQ(pipe(out), 0);
    pid_t child = fork();
    if (child == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        close(in[1]);
        close(out[0]);
        execl(program.c_str(), program.c_str(), "--draw", "low", nullptr);
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    FILE* answers = fdopen(out[0], "r");
    for (const auto& [position, expected] : {std::pair{openTwo, "114 9 7\n"}, {laterWrite, "158 8 10\n"}}) {
        const std::string text = position + "\n";
        ASSERT_EQ(write(in[1], text.data(), text.size()), ssize_t(text.size()));
        // Wait for the answer with the input still open; a program that reads to the end first
        // never answers here, and the test fails instead of hanging.
        ASSERT_TRUE(readable(out[0], std::chrono::seconds(20))) << "no answer while the input is open";
        char line[64] = {};
        ASSERT_NE(std::fgets(line, sizeof line, answers), nullptr);
        EXPECT_STREQ(line, expected);
    }
    close(in[1]);
    int status = -1;
    waitpid(child, &status, 0);
    EXPECT_EQ(status, 0);
    std::fclose(answers);
}

TEST(Analyse, BadOptions)
{
    for (const char* options :
         {"--player 3", "--player", "--draw medium", "--step -1", "--step x", "--bogus"}) {
        outcome got = analyse(options, openTwo);
        EXPECT_EQ(got.status, 2) << options;
        EXPECT_EQ(got.out, "") << options;
        EXPECT_NE(got.err, "") << options;
    }
}

}  // namespace
