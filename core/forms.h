// A game as it travels between players and other gomoku programs: a list of moves, black first,
// in any of the forms those programs speak. Reading checks every move against the board and
// judges the game anew, so a result written in the text is never believed.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

struct gamemove {
    int x, y;  // as chessBord: x the column from the left, y the row from the top
};
struct travelgame {
    std::vector<gamemove> moves;
    int result = 0;  // after the last move: 0 in play, 1 black won, 2 white won, 3 draw
};

// move string "h8i9j10"; link "<page>#h8i9j10"; Piskvork's .psq; SGF with GM[4]; the game's own
// record, "n x y state" a line.
enum gameform { formMoves, formLink, formPsq, formSgf, formRecord };

// The longest text read as a game: anything longer is refused unread, so memory stays bounded
// whatever arrives. A game of 225 moves with long SGF comments fits many times over.
constexpr std::size_t gameTextLimit = 256 * 1024;

// Where the game's page is published, for links to a game; empty when the build names none.
extern const char* const pageAddress;

// "h8" for cell (7, 7): columns a to o from the left, rows 1 to 15 from the bottom.
std::string cellText(int x, int y);

// Reads a game in any of the forms, told by its content. Empty when it is a game; otherwise the
// reason it is refused, a short Chinese sentence for the player, and game is left empty.
std::string readGame(const std::string& text, travelgame& game);

// The game in the form asked for, ending in a line break except the move string and the link.
// A link needs an address: with none it is empty.
std::string writeGame(const travelgame& game, gameform form, const std::string& address = pageAddress);
