/*
 * Tests reading a game from text and writing it back in five forms: move string, link, psq, SGF
 * and record. readGame returns an empty string and fills the moves and the result, or returns a
 * reason in Chinese and leaves no moves. The tables give texts that must be read and texts that
 * must be refused with an exact reason. Round trips then pass whole games through writeGame and
 * readGame, and fixed texts pin the written output. The last test checks that judging while
 * reading leaves the global board and step untouched.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/forms.h"
#include "core/state.h"

namespace {

std::string movesOf(const travelgame& game) { return writeGame(game, formMoves); }

// The full board of a drawn game: runs of at most two along every line, 113 black stones and 112
// white, played black and white in turn from the top-left.
std::string fullBoardDraw()
{
    std::vector<std::string> black, white;
    // The colour changes every two columns and again with each row: row 0 has black at x 0 and 1,
    // white at 2 and 3. The eight even rows hold 8 black stones each and the seven odd rows 7, so
    // 8 * 8 + 7 * 7 = 113.
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x)
            ((x / 2 + y) % 2 == 0 ? black : white).push_back(cellText(x, y));
    std::string moves;
    // White has one stone fewer, so the last turn adds black's move alone.
    for (std::size_t i = 0; i < black.size(); ++i)
        moves += black[i] + (i < white.size() ? white[i] : "");
    return moves;
}

struct readCase {
    const char* name;
    std::string text;
    std::string moves;  // as a move string
    // 0 while the game is in play, 1 for a black five, 2 for a white five, 3 for a full board
    // without a five.
    int result;
};
void PrintTo(const readCase& c, std::ostream* os) { *os << c.name; }

class ReadingForms : public testing::TestWithParam<readCase> {};

TEST_P(ReadingForms, GivesTheMovesAndJudgesThemAnew)
{
    travelgame game;
    ASSERT_EQ(readGame(GetParam().text, game), "");
    EXPECT_EQ(movesOf(game), GetParam().moves);
    EXPECT_EQ(game.result, GetParam().result);
}

// Rows in a move string count up from the bottom, while the other forms count down from the top.
// In the psq 8,7 is column h and row 16 - 7, so h9; in SGF the pair ih is the ninth column and
// eighth row, so i8; a record counts from 0, so 8 7 is i8 as well.
INSTANTIATE_TEST_SUITE_P(
    Forms, ReadingForms,
    testing::Values(
        readCase{"MoveString", "h8i9j10", "h8i9j10", 0},
        readCase{"MoveStringUpperCaseSpaced", " H8 I9,J10\n", "h8i9j10", 0},
        readCase{"MoveStringAfterByteOrderMark", "\xef\xbb\xbfh8", "h8", 0},
        readCase{"Link", "https://example.org/wuziqi/#h8i9j10", "h8i9j10", 0},
        // As the game copies it: the link, then the move string on a line of its own.
        readCase{"LinkAndMoveString", "https://example.org/#h8h9\nh8h9\n", "h8h9", 0},
        // A black five along row 8, as Piskvork saves it: CR LF, times in milliseconds, then the
        // two players and the result.
        readCase{"PiskvorkPsq",
                 "Piskvorky 15x15, 11:11, 0\r\n8,8,1203\r\n8,7,511\r\n9,8,940\r\n9,7,33\r\n10,8,0\r\n10,7,712\r\n"
                 "11,8,1500\r\n11,7,8\r\n12,8,66\r\npbrain-one.zip\r\npbrain-two.zip\r\n-1\r\n",
                 "h8h9i8i9j8j9k8k9l8", 1},
        readCase{"PsqWithoutTimes", "Piskvorky 15x15, 11:11, 0\n1,1\n15,15\n", "a15o1", 0},
        readCase{"Sgf", "(;FF[4]GM[4]SZ[15]RE[W+];B[hh];W[ih])", "h8i8", 0},
        readCase{"SgfMainLineOnly", "(;GM[4]SZ[15];B[hh](;W[ii];B[jj])(;W[aa]))", "h8i7j6", 0},
        readCase{"SgfCommentWithBrackets", "(;GM[4]SZ[15:15]C[a \\] b ) c];B[hh]\n;W[ao])", "h8a1", 0},
        // The result field says black won: the moves say the game goes on.
        readCase{"Record", "1 7 7 0\r\n2 8 7 0\n3 7 8 1", "h8i8h7", 0},
        readCase{"RecordCutShort", "1 7 7 0\n2 8", "h8", 0},
        readCase{"WhiteFive", "a1h8a2h9a3h10a4h11o15h12", "a1h8a2h9a3h10a4h11o15h12", 2},
        readCase{"FullBoardDraw", fullBoardDraw(), fullBoardDraw(), 3}),
    [](const auto& info) { return info.param.name; });

struct refusalCase {
    const char* name;
    std::string text;
    std::string reason;
};
void PrintTo(const refusalCase& c, std::ostream* os) { *os << c.name; }

class RefusingForms : public testing::TestWithParam<refusalCase> {};

TEST_P(RefusingForms, SaysWhyAndGivesNoMoves)
{
    travelgame game;
    // A move is put in beforehand to show that a refusal empties the game rather than leaving what
    // the caller had.
    game.moves = {{1, 1}};
    EXPECT_EQ(readGame(GetParam().text, game), GetParam().reason);
    EXPECT_TRUE(game.moves.empty());
}

// The three reasons used by several cases: only 15 x 15 games can be opened, this SGF is not
// gomoku, and the text is not recognised as a game, with the accepted forms listed.
const std::string sizeOnly = "只能打开 15 × 15 的棋局";
const std::string notGomoku = "这份 SGF 不是五子棋的棋谱（GM[4]）";
const std::string notAGame = "看不出这是棋谱：要棋步（如 h8i9j10）、链接、.psq、SGF 或本游戏的棋谱文件";

// Gives an empty string when n is 0 or less. With "h8" 100000 times the text is 200000 characters,
// under the 256 KB limit, so the move limit has to refuse it. The second h8 is also on a taken
// cell, so the count must be checked before the cells.
std::string repeated(const std::string& s, int n)
{
    std::string out;
    while (n-- > 0)
        out += s;
    return out;
}

// The step named in a reason counts from 1. In AfterFive black completes h8 to l8 with move 9, so
// move 10 is refused even though its cell is free. TooLong would read as a single h8 if the size
// were not checked first, and LinkWithoutMoves shows that a move on the line after an empty link
// does not stand in for the link's own.
INSTANTIATE_TEST_SUITE_P(
    BadInput, RefusingForms,
    testing::Values(
        refusalCase{"Empty", "", "里面没有棋步"}, refusalCase{"Blank", " \r\n\t", "里面没有棋步"},
        refusalCase{"Prose", "hello world", notAGame}, refusalCase{"Punctuation", "h8;i9", notAGame},
        refusalCase{"PsqOtherSize", "Piskvorky 20x20, 11:11, 0\n10,10,0\n", sizeOnly},
        refusalCase{"PsqNoSize", "Piskvorky\n8,8,0\n", sizeOnly},
        refusalCase{"SgfOtherSize", "(;GM[4]SZ[19];B[hh])", sizeOnly},
        refusalCase{"SgfGo", "(;GM[1]SZ[15];B[hh])", notGomoku},
        refusalCase{"SgfNoGame", "(;FF[4]SZ[15];B[hh])", notGomoku},
        refusalCase{"SgfSameColourTwice", "(;GM[4]SZ[15];B[hh];B[ii])", "第 2 步颜色不对：黑棋先下，黑白轮流"},
        refusalCase{"SgfWhiteFirst", "(;GM[4]SZ[15];W[hh])", "第 1 步颜色不对：黑棋先下，黑白轮流"},
        refusalCase{"SgfPass", "(;GM[4]SZ[15];B[hh];W[])", "第 2 步不在棋盘上"},
        refusalCase{"SgfOffBoard", "(;GM[4]SZ[15];B[hp])", "第 1 步不在棋盘上"},
        refusalCase{"SgfSetUpStones", "(;GM[4]SZ[15]AB[hh];W[ii])", "SGF 棋谱里有摆上去的棋子，只能打开一步一步下的棋局"},
        refusalCase{"SgfCutShort", "(;GM[4]SZ[15];B[hh", "SGF 棋谱不完整"},
        refusalCase{"SgfStray", "(;GM[4]SZ[15];B[hh] 5)", "SGF 棋谱的格式有错"},
        refusalCase{"ColumnPastO", "h8p1", "第 2 步不在棋盘上"},
        refusalCase{"RowZero", "h8a0", "第 2 步不在棋盘上"},
        refusalCase{"RowSixteen", "a16", "第 1 步不在棋盘上"},
        refusalCase{"PsqOffBoard", "Piskvorky 15x15, 11:11, 0\n8,8,0\n16,1,0\n", "第 2 步不在棋盘上"},
        refusalCase{"RecordOffBoard", "1 7 7 0\n2 15 0 0\n", "第 2 步不在棋盘上"},
        refusalCase{"TakenTwice", "h8i9h8", "第 3 步下在已有棋子的地方"},
        refusalCase{"AfterFive", "h8h9i8i9j8j9k8k9l8l9", "第 10 步在五连之后，棋局已经结束"},
        refusalCase{"MoreThanABoard", repeated("h8", 100000), "棋步超过 225 步"},
        refusalCase{"TooLong", std::string(gameTextLimit + 1, ' ') + "h8", "棋谱太大，超过 256 KB，没有读"},
        refusalCase{"RecordNumbering", "1 7 7 0\n3 8 8 0\n", "第 2 步的编号不对"},
        refusalCase{"RecordWithText", "1 7 7 0\nend\n", notAGame},
        refusalCase{"LinkWithoutMoves", "https://example.org/#\nh8", "链接里没有棋步"},
        refusalCase{"LinkOffBoard", "https://example.org/#z9", "第 1 步不在棋盘上"},
        refusalCase{"HugeNumber", "h99999999999", notAGame}),
    [](const auto& info) { return info.param.name; });

// Every form the game writes reads back as the same game: a win of each side, a draw on a full
// board, a game still in play.
struct tripCase {
    const char* name;
    gameform form;
};
void PrintTo(const tripCase& c, std::ostream* os) { *os << c.name; }

class RoundTripForms : public testing::TestWithParam<tripCase> {};

TEST_P(RoundTripForms, ReadsBackAsTheSameGame)
{
    for (const std::string& moves :
         {std::string("h8h9i8i9j8j9k8k9l8"), std::string("a1h8a2h9a3h10a4h11o15h12"), fullBoardDraw(),
          std::string("o15a1")}) {
        travelgame game, back;
        ASSERT_EQ(readGame(moves, game), "");
        // The address is passed for every form so that one call serves them all; a link cannot be
        // written without it.
        const std::string text = writeGame(game, GetParam().form, "https://example.org/wuziqi/");
        ASSERT_EQ(readGame(text, back), "") << text;
        EXPECT_EQ(movesOf(back), moves) << text;
        EXPECT_EQ(back.result, game.result) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, RoundTripForms,
                         testing::Values(tripCase{"MoveString", formMoves}, tripCase{"Link", formLink},
                                         tripCase{"Psq", formPsq}, tripCase{"Sgf", formSgf},
                                         tripCase{"Record", formRecord}),
                         [](const auto& info) { return info.param.name; });

// One move traced through the forms: i9 is 9,7 in the psq (row 16 - 9), ig in SGF, and 8 6 in the
// record, which counts from 0.
TEST(WritingForms, EachFormAsOtherProgramsReadIt)
{
    travelgame game;
    ASSERT_EQ(readGame("h8i9j8", game), "");
    EXPECT_EQ(writeGame(game, formMoves), "h8i9j8");
    EXPECT_EQ(writeGame(game, formLink, "https://example.org/"), "https://example.org/#h8i9j8");
    // Without an address there is no link to give, so the result is empty rather than a bare move
    // string.
    EXPECT_EQ(writeGame(game, formLink, ""), "");
    EXPECT_EQ(writeGame(game, formPsq), "Piskvorky 15x15, 11:11, 0\n8,8,0\n9,7,0\n10,8,0\n");
    EXPECT_EQ(writeGame(game, formSgf), "(;FF[4]GM[4]SZ[15]CA[UTF-8]AP[wuziqi];B[hh];W[ig];B[jh])\n");
    EXPECT_EQ(writeGame(game, formRecord), "1 7 7 0\n2 8 6 0\n3 9 7 0\n");
    // Black's ninth move makes the five. The record carries the result on that last line only:
    // move 8 still ends in 0, move 9 in 1.
    ASSERT_EQ(readGame("h8h9i8i9j8j9k8k9l8", game), "");
    EXPECT_NE(writeGame(game, formRecord).find("\n8 10 6 0\n9 11 7 1\n"), std::string::npos);
    EXPECT_NE(writeGame(game, formSgf).find("RE[B+]"), std::string::npos);
}

// Reading judges on the game's own board: the game on show is there as it was afterwards.
TEST(JudgingForms, LeavesTheGameOnShowAlone)
{
    clearstate();
    chessBord[7][7] = 2;
    chessBord[0][0] = 1;
    step = 2;
    // The copy is compared byte by byte, so it needs the same element type and size as chessBord.
    int32_t before[15][15];
    std::memcpy(before, chessBord, sizeof before);
    // A game that reads, one refused for a taken cell, and one in the top-left corner. h8 and a15
    // fall on the two cells set above, where reading on the global board would meet or overwrite a
    // stone.
    for (const char* text : {"h8i9", "h8h8", "a15b15"}) {
        travelgame game;
        readGame(text, game);
        EXPECT_EQ(std::memcmp(before, chessBord, sizeof before), 0) << text;
        EXPECT_EQ(step, 2) << text;
    }
    // The stones set here would otherwise remain on the global board for later tests.
    clearstate();
}

}  // namespace
