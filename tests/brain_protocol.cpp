// The brain programs' answers to a manager's commands, one conversation a case and a brain:
// every input is sent at once, with LF and with CR LF line ends, the input closed, and the whole
// output compared line by line. Both brains answer alike; only their moves' choice differs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "brain_process.h"

namespace {

struct conversation {
    const char* name;
    const char* input;
    std::vector<const char*> answers;  // one per output line: the line itself, or a stand-in below
};

const char* const move = "<a move>";  // x,y of a cell on the 15x15 board
const char* const otherMove = "<a move but 7,7>";
const char* const move20 = "<a move on 20x20>";
const char* const error = "<ERROR and a reason>";
const char* const about = "<name, version, author and country>";
const char* const ruleMessage = "MESSAGE the brain plays five-or-more (free style) only";

bool isMove(const std::string& line, int size)
{
    int x = -1, y = -1, used = 0;
    return std::sscanf(line.c_str(), "%d,%d%n", &x, &y, &used) == 2 && used == int(line.size()) &&
           x >= 0 && x < size && y >= 0 && y < size;
}

// name="…", version="…", author="…", country="…", each with something between its quotes.
bool isAbout(std::string_view line)
{
    for (std::string_view key : {"name", "version", "author", "country"}) {
        if (!line.starts_with(key) || !line.substr(key.size()).starts_with("=\""))
            return false;
        line.remove_prefix(key.size() + 2);
        const size_t close = line.find('"');
        if (close == 0 || close == std::string_view::npos)
            return false;
        line.remove_prefix(close + 1);
        if (key != "country" && !line.starts_with(", "))
            return false;
        line.remove_prefix(key != "country" ? 2 : 0);
    }
    return line.empty();
}

bool matches(const std::string& line, std::string_view expected)
{
    if (expected == move)
        return isMove(line, 15);
    if (expected == otherMove)
        return isMove(line, 15) && line != "7,7";
    if (expected == move20)
        return isMove(line, 20);
    if (expected == error)
        return line.starts_with("ERROR ") && line.size() > 6;
    if (expected == about)
        return isAbout(line);
    return line == expected;
}

// Own four on the top row, the opponent's four on row 10: completing our five comes before
// blocking theirs, so "4,0" shows that our stones and theirs were told apart.
#define FOURS "0,0,1\n1,0,1\n2,0,1\n3,0,1\n10,10,2\n11,10,2\n12,10,2\n13,10,2\n"

const conversation conversations[] = {
    {"StartSizes", "START 5\nSTART 15\nSTART 20\nSTART 22\nSTART 4\nSTART 23\nSTART\nSTART x\n",
     {"OK", "OK", "OK", "OK", error, error, error, error}},
    {"BeginOpensOnTheCentreOfEverySize", "START 5\nBEGIN\nSTART 7\nBEGIN\nSTART 20\nBEGIN\nSTART 22\nBEGIN\n",
     {"OK", "2,2", "OK", "3,3", "OK", "10,10", "OK", "11,11"}},
    // Only square boards: a rectangle is a board we cannot play, said with a reason.
    {"RectStart", "RECTSTART 20,20\nBEGIN\nRECTSTART 20,15\nRECTSTART 20\nRECTSTART 30,30\nRECTSTART\n",
     {"OK", "10,10", "ERROR only square boards are played", error, error, error}},
    {"TwentyBoardReachesItsEdges", "START 20\nTURN 19,19\nTURN 20,0\nTURN 0,20\n",
     {"OK", move20, error, error}},
    // Our four and theirs in the part of a 20x20 board that a 15x15 board does not have.
    {"TwentyBoardFromBoard",
     "START 20\nBOARD\n19,16,1\n19,17,1\n19,18,1\n19,19,1\n16,15,2\n17,15,2\n18,15,2\n19,15,2\nDONE\n",
     {"OK", "15,15"}},
    {"TwentyBoardCompletesItsFive",
     "START 20\nBOARD\n19,16,1\n19,17,1\n19,18,1\n19,19,1\n12,15,2\n13,15,2\n10,10,2\n0,0,2\nDONE\n",
     {"OK", "19,15"}},
    {"BoardCommandsNeedStart", "BEGIN\nTURN 7,7\nTAKEBACK 7,7\nRESTART\nBOARD\n7,7,1\nDONE\n",
     {"ERROR START comes first", "ERROR START comes first", "ERROR START comes first",
      "ERROR START comes first", "ERROR START comes first"}},
    // The limits and settings a manager tells: taken without a word (the brain answers in
    // microseconds and in a few KB).
    {"InfoKeysAreTakenSilently",
     "INFO timeout_turn 1000\nINFO timeout_match 180000\nINFO time_left 179000\nINFO max_memory 83886080\n"
     "INFO game_type 1\nINFO folder C:\\brains\\data\nINFO evaluate 7,7\nINFO\nABOUT\n",
     {about}},
    {"BeginOpensOnTheCentre", "START 15\nBEGIN\n", {"OK", "7,7"}},
    {"CommandsAnyCase", "start 15\nbegin\n", {"OK", "7,7"}},
    // A command we do not know is UNKNOWN; ERROR is for a known one we cannot carry out.
    {"UnknownCommand", "START 15\nPLAY 1,1\nYXSTOP\nyxshowinfo\n",
     {"OK", "UNKNOWN PLAY", "UNKNOWN YXSTOP", "UNKNOWN YXSHOWINFO"}},
    // A multi-line command we do not know is read to its DONE and answered once.
    {"UnknownMultiLineCommand", "START 15\nSWAP2BOARD\n7,7\n8,8\n9,9\nDONE\nBEGIN\n",
     {"OK", "UNKNOWN SWAP2BOARD", "7,7"}},
    {"UnknownMultiLineCommandEmpty", "SWAP2BOARD\nDONE\nABOUT\n", {"UNKNOWN SWAP2BOARD", about}},
    {"UnknownCommandThenAKnownOne", "START 15\nYXSTOP\nBEGIN\n", {"OK", "UNKNOWN YXSTOP", "7,7"}},
    // Only a short, printable part of an unknown name is said back.
    {"UnknownLongName", "START 15\nABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ 1,1\nAB\x01" "C\n",
     {"OK", "UNKNOWN ABCDEFGHIJKLMNOPQRSTUVWX...", "UNKNOWN AB?C"}},
    {"MalformedTurn", "START 15\nTURN 7\nTURN a,b\nTURN 1,2,3\nTURN 7;7\nTURN\nTURN 7,\n",
     {"OK", error, error, error, error, error, error}},
    {"TurnOffTheBoard", "START 15\nTURN 15,0\nTURN 0,15\nTURN -1,3\n", {"OK", error, error, error}},
    // A refused move leaves the game as it was: the next legal TURN is answered.
    {"TurnOnATakenCell", "START 15\nBEGIN\nTURN 7,7\nTURN 7,8\n", {"OK", "7,7", error, move}},
    {"TurnFirstIsAnsweredElsewhere", "START 15\nTURN 7,7\n", {"OK", otherMove}},
    // An empty BOARD leaves the brain to open the game, on the centre like BEGIN.
    {"EmptyBoardOpensOnTheCentre", "START 15\nBOARD\nDONE\n", {"OK", "7,7"}},
    {"BoardEqualCounts", "START 15\nBOARD\n" FOURS "DONE\n", {"OK", "4,0"}},
    {"BoardOpponentOneAhead", "START 15\nBOARD\n" FOURS "14,14,2\nDONE\n", {"OK", "4,0"}},
    // Our three and their four: we block at 9,10. Their TURN 3,0 must land as their stone, so
    // we block the other end of their four; taken as ours it would give us a four to complete.
    {"TurnAfterBoardIsTheirs",
     "START 15\nBOARD\n0,0,1\n1,0,1\n2,0,1\n10,10,2\n11,10,2\n12,10,2\n13,10,2\nDONE\nTURN 3,0\n",
     {"OK", "9,10", "14,10"}},
    {"BoardCountsThatCannotBe", "START 15\nBOARD\n7,7,1\nDONE\nBOARD\n7,7,2\n8,8,2\nDONE\n",
     {"OK", error, error}},
    // A fault inside BOARD is answered once, at DONE, and leaves the board untouched.
    {"BoardFaults",
     "START 15\nBOARD\n7,7\nDONE\nBOARD\n15,0,1\nDONE\nBOARD\n7,7,4\nDONE\nBOARD\n7,7,1\n7,7,2\nDONE\nBEGIN\n",
     {"OK", error, error, error, error, "7,7"}},
    // A continuous-game mark blocks its cell but is no one's move, so it does not count.
    {"BoardMarkBlocksItsCell", "START 15\nBOARD\n7,7,3\nDONE\nTURN 7,7\n",
     {"OK", otherMove, "ERROR that cell is taken"}},
    {"BoardMarkIsNotCounted", "START 15\nBOARD\n7,7,1\n8,8,3\nDONE\n", {"OK", error}},
    {"Takeback", "START 15\nBEGIN\nTAKEBACK 7,7\nTAKEBACK 7,7\nTAKEBACK 3,x\nBEGIN\n",
     {"OK", "7,7", "OK", error, error, "7,7"}},
    {"TakebackFreesTheCell", "START 15\nBEGIN\nTURN 6,6\nTAKEBACK 6,6\nTURN 6,6\n",
     {"OK", "7,7", move, "OK", move}},
    {"RestartEmptiesTheBoard", "START 15\nBEGIN\nTURN 6,6\nRESTART\nBEGIN\n", {"OK", "7,7", move, "OK", "7,7"}},
    // Only a rule other than five-or-more (0; continuous play, 2, keeps it) is worth a word, and
    // the word waits for our answer to the next command that is not INFO: the last rule told
    // before that command counts.
    {"InfoRule",
     "INFO rule 1\nINFO rule 4\nINFO rule x\nINFO rule\nSTART 15\nINFO rule 0\nBEGIN\nINFO rule 2\n"
     "INFO rule 8\nINFO rule 9\nRESTART\nINFO rule 1\nINFO rule 2\nRESTART\nINFO rule 5\nBOARD\nDONE\n",
     {ruleMessage, "OK", "7,7", ruleMessage, "OK", "OK", ruleMessage, "7,7"}},
    {"EndStopsReading", "START 15\nEND\nBEGIN\n", {"OK"}},
};

void PrintTo(const conversation& c, std::ostream* out) { *out << c.name; }

void answers(const std::string& input, const std::vector<const char*>& expected, const char* path)
{
    brainProcess brain(path);
    ASSERT_TRUE(brain.send(input));
    brain.closeInput();
    std::vector<std::string> said;
    while (auto line = brain.line())
        said.push_back(*line);
    EXPECT_EQ(brain.exitStatus(std::chrono::seconds(5)), 0);
    ASSERT_EQ(said.size(), expected.size()) << testing::PrintToString(said);
    for (size_t i = 0; i < said.size(); ++i)
        EXPECT_TRUE(matches(said[i], expected[i]))
            << "line " << i << ": \"" << said[i] << "\" is not " << expected[i];
}

class brainConversation : public testing::TestWithParam<std::tuple<conversation, brainProgram>> {};

TEST_P(brainConversation, AnswersEachLine)
{
    const auto& [c, program] = GetParam();
    for (const char* lineEnd : {"\n", "\r\n"}) {
        SCOPED_TRACE(lineEnd[0] == '\r' ? "CR LF" : "LF");
        std::string input;
        for (const char* at = c.input; *at; ++at)
            input += *at == '\n' ? std::string(lineEnd) : std::string(1, *at);
        answers(input, c.answers, program.path);
    }
}

INSTANTIATE_TEST_SUITE_P(, brainConversation, testing::Combine(testing::ValuesIn(conversations), testing::ValuesIn(brainPrograms)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

// A manager that sends END may keep the brain's input open: the brain must go by itself.
class brainEnd : public testing::TestWithParam<brainProgram> {};

TEST_P(brainEnd, ExitsWithoutWaitingForInputToClose)
{
    brainProcess brain(GetParam().path);
    ASSERT_TRUE(brain.send("START 15\n"));
    EXPECT_EQ(brain.line(), "OK");
    EXPECT_EQ(brain.exitStatus(), std::nullopt);  // a brain that only got START keeps listening
    ASSERT_TRUE(brain.send("END\n"));
    EXPECT_EQ(brain.exitStatus(std::chrono::seconds(5)), 0);
}

INSTANTIATE_TEST_SUITE_P(, brainEnd, testing::ValuesIn(brainPrograms), [](const auto& info) { return std::string(info.param.name); });

// Lines longer than a command can be: read to their end and dropped with a short ERROR (inside
// BOARD, at its DONE), the next command answered as usual, and the brain's memory flat however
// long the line. `fill` bytes of 'A' stand between `before` and `after`.
struct longLine {
    const char* name;
    const char* before;
    size_t fill;
    const char* after;
    std::vector<const char*> answers;
};

const longLine longLines[] = {
    {"FarTooLong", "START 15\n", size_t(256) << 20, "\nBEGIN\n", {"OK", error, "7,7"}},
    {"FarTooLongWithoutLineEnd", "START 15\n", size_t(64) << 20, "", {"OK", error}},
    {"FarTooLongInBoard", "START 15\nBOARD\n", size_t(64) << 20, "\nDONE\nBEGIN\n", {"OK", error, "7,7"}},
    // The bound itself: a command line of 64 KiB is read whole, one byte more is not.
    {"LongestLineIsRead", "START 15", 65536 - 8, "\n", {"OK"}},
    {"OneByteMoreIsNot", "START 15", 65536 - 7, "\n", {error}},
};

void PrintTo(const longLine& c, std::ostream* out) { *out << c.name; }

class brainLongLine : public testing::TestWithParam<std::tuple<longLine, brainProgram>> {};

TEST_P(brainLongLine, IsDroppedWithMemoryFlat)
{
    const auto& [c, program] = GetParam();
    brainProcess brain(program.path);
    ASSERT_TRUE(brain.send(c.before));
    // Spaces keep the bound's cases a START with trailing blanks; letters make the long ones a
    // single word, an unknown command's name if it were read whole.
    const std::string chunk(1 << 20, c.fill < (1 << 20) ? ' ' : 'A');
    for (size_t left = c.fill; left > 0; left -= std::min(left, chunk.size()))
        ASSERT_TRUE(brain.send(chunk.data(), std::min(left, chunk.size())));
    ASSERT_TRUE(brain.send(c.after));
    brain.closeInput();
    std::vector<std::string> said;
    while (auto line = brain.line())
        said.push_back(*line);
    EXPECT_EQ(brain.exitStatus(std::chrono::seconds(10)), 0);
    ASSERT_EQ(said.size(), c.answers.size()) << testing::PrintToString(said);
    for (size_t i = 0; i < said.size(); ++i) {
        EXPECT_TRUE(matches(said[i], c.answers[i])) << "line " << i << ": " << said[i].substr(0, 100);
        EXPECT_LT(said[i].size(), 80u) << "line " << i;
    }
    // Far below the longest line sent, sanitizers' own memory included.
    EXPECT_GT(brain.peakKiB, 0);
    EXPECT_LT(brain.peakKiB, 48 * 1024);
}

INSTANTIATE_TEST_SUITE_P(, brainLongLine, testing::Combine(testing::ValuesIn(longLines), testing::ValuesIn(brainPrograms)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

}  // namespace
