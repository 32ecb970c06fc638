// The brain program's answers to a manager's commands, one conversation a case: every input is
// sent at once, the input closed, and the whole output compared line by line.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "brain_process.h"
#include "core/state.h"

namespace {

struct conversation {
    const char* name;
    const char* input;
    std::vector<const char*> answers;  // one per output line: the line itself, or a stand-in below
};

const char* const move = "<a move>";                 // x,y of a cell on the board
const char* const otherMove = "<a move but 7,7>";
const char* const error = "<ERROR and a reason>";

bool isMove(const std::string& line)
{
    int x = -1, y = -1, used = 0;
    return std::sscanf(line.c_str(), "%d,%d%n", &x, &y, &used) == 2 && used == int(line.size()) &&
           onBoard(x, y);
}

bool matches(const std::string& line, std::string_view expected)
{
    if (expected == move)
        return isMove(line);
    if (expected == otherMove)
        return isMove(line) && line != "7,7";
    if (expected == error)
        return line.starts_with("ERROR ") && line.size() > 6;
    return line == expected;
}

// Own four on the top row, the opponent's four on row 10: completing our five comes before
// blocking theirs, so "4,0" shows that our stones and theirs were told apart.
#define FOURS "0,0,1\n1,0,1\n2,0,1\n3,0,1\n10,10,2\n11,10,2\n12,10,2\n13,10,2\n"

const conversation conversations[] = {
    {"StartOnlyOnFifteen", "START 15\nSTART 20\nSTART\nSTART x\n", {"OK", error, error, error}},
    {"BoardCommandsNeedStart", "BEGIN\nTURN 7,7\nTAKEBACK 7,7\nRESTART\nBOARD\n7,7,1\nDONE\n",
     {"ERROR START comes first", "ERROR START comes first", "ERROR START comes first",
      "ERROR START comes first", "ERROR START comes first"}},
    {"InfoAndAboutNeedNoStart", "INFO timeout_turn 1000\nABOUT\n",
     {R"(name="gomoku-machine", version="1.0", author="gomoku team")"}},
    {"BeginOpensOnTheCentre", "START 15\nBEGIN\n", {"OK", "7,7"}},
    {"CrLfLineEnds", "START 15\r\nBEGIN\r\nTURN 8,8\r\n", {"OK", "7,7", move}},
    {"CommandsAnyCase", "start 15\nbegin\n", {"OK", "7,7"}},
    {"UnknownCommand", "START 15\nPLAY 1,1\n", {"OK", "ERROR unknown command PLAY"}},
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
    // Only a rule other than five-or-more is worth a word; continuous play (2) keeps it.
    {"InfoRule", "INFO rule 0\nINFO rule 2\nINFO rule 1\nINFO rule 4\nINFO rule x\nINFO rule\n",
     {"MESSAGE the brain plays five-or-more (free style)",
      "MESSAGE the brain plays five-or-more (free style)"}},
    {"EndStopsReading", "START 15\nEND\nBEGIN\n", {"OK"}},
};

void PrintTo(const conversation& c, std::ostream* out) { *out << c.name; }

class brainConversation : public testing::TestWithParam<conversation> {};

TEST_P(brainConversation, AnswersEachLine)
{
    const auto& c = GetParam();
    brainProcess brain;
    ASSERT_TRUE(brain.send(c.input));
    brain.closeInput();
    std::vector<std::string> said;
    while (auto line = brain.line())
        said.push_back(*line);
    EXPECT_EQ(brain.exitStatus(std::chrono::seconds(5)), 0);
    ASSERT_EQ(said.size(), c.answers.size()) << testing::PrintToString(said);
    for (size_t i = 0; i < said.size(); ++i)
        EXPECT_TRUE(matches(said[i], c.answers[i]))
            << "line " << i << ": \"" << said[i] << "\" is not " << c.answers[i];
}

INSTANTIATE_TEST_SUITE_P(, brainConversation, testing::ValuesIn(conversations),
                         [](const auto& info) { return std::string(info.param.name); });

// A manager that sends END may keep the brain's input open: the brain must go by itself.
TEST(brainEnd, ExitsWithoutWaitingForInputToClose)
{
    brainProcess brain;
    ASSERT_TRUE(brain.send("START 15\n"));
    EXPECT_EQ(brain.line(), "OK");
    EXPECT_EQ(brain.exitStatus(), std::nullopt);  // a brain that only got START keeps listening
    ASSERT_TRUE(brain.send("END\n"));
    EXPECT_EQ(brain.exitStatus(std::chrono::seconds(5)), 0);
}

}  // namespace
