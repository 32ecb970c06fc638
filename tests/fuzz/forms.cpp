// Feeds arbitrary bytes to the readers of the forms a game travels in: each must end with a game
// or a reason, leave the game on show alone, and a game it gives must be one the board holds and
// read back the same from every form the game writes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/forms.h"
#include "core/state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    clearstate();
    chessBord[3][4] = 2;
    step = 1;
    travelgame game;
    const std::string reason = readGame(std::string(reinterpret_cast<const char*>(data), size), game);
    if (chessBord[3][4] != 2 || step != 1 || stonesOnBoard() != 1)
        std::abort();
    if (!reason.empty()) {
        if (!game.moves.empty())
            std::abort();
        return 0;
    }
    if (game.moves.empty() || game.moves.size() > 225 || game.result < 0 || game.result > 3)
        std::abort();
    bool taken[15][15] = {};
    for (auto [x, y] : game.moves) {
        if (!onBoard(x, y) || taken[x][y])
            std::abort();
        taken[x][y] = true;
    }
    for (gameform form : {formMoves, formLink, formPsq, formSgf, formRecord}) {
        travelgame back;
        if (!readGame(writeGame(game, form, "https://example.org/"), back).empty() ||
            writeGame(back, formMoves) != writeGame(game, formMoves) || back.result != game.result)
            std::abort();
    }
    return 0;
}
