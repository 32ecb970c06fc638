#include "screens/travel.h"

#include <optional>
#include <vector>

#include "core/forms.h"
#include "core/reasons.h"
#include "core/state.h"
#include "platform/platform.h"
#include "platform/system.h"
#include "screens/gamescreen.h"

namespace {

std::optional<travelgame> waiting;
travelgame shown;

void refuse(const std::string& reason) { layer::notice("打不开这个棋局：" + reason + "。"); }

void open(const std::string& text)
{
    travelgame game;
    const std::string reason = readGame(text, game);
    if (!reason.empty()) {
        refuse(reason);
        return;
    }
    waiting = game;
}

// The game on show as a person sends it: the link and the move string, for a message or another
// program; the move string alone where the build names no page.
void tellShown()
{
    const std::string moves = writeGame(shown, formMoves), link = writeGame(shown, formLink);
    showngame(link.empty() || moves.empty() ? moves : link + "\n" + moves);
}

}  // namespace

void openGame(const std::string& pathOrText)
{
    std::string bytes;
    if (readfile(pathOrText, gameTextLimit, bytes))
        open(bytes);
    else if (const std::string there = notReadable(pathOrText); !there.empty())
        refuse(there);  // a folder, a pipe or a device by that name is no game
    else if (pathOrText.find('#') == std::string::npos && pathOrText.find_first_of("./\\") != std::string::npos)
        refuse("找不到文件 " + pathOrText);  // no move string or link has these
    else
        open(pathOrText);
}

void takeHanded()
{
    for (handed h = nexthanded(); h.kind != handNothing; h = nexthanded()) {
        if (h.kind == handText) {
            open(h.text);
        } else {
            std::string bytes;
            if (readfile(h.text, gameTextLimit, bytes))
                open(bytes);
            else if (const std::string there = notReadable(h.text); !there.empty())
                refuse(there);
            else
                refuse("找不到文件 " + h.text);
        }
    }
}

bool gameWaiting() { return waiting.has_value(); }

void showWaiting()
{
    if (!waiting)
        return;
    const travelgame game = *waiting;
    waiting.reset();
    clearboard();
    win = -1;
    status("复盘模式");
    replaytext("复盘棋谱");
    clearnum();
    for (std::size_t i = 0; i < game.moves.size(); ++i) {
        const auto [x, y] = game.moves[i];
        const int n = int(i) + 1;
        chessBord[x][y] = n % 2 != 0 ? 2 : 1;
        num[n] = {n, 25 * x + 65, 25 * y + 65};
    }
    winner = game.result;
    numbered();
    // A kept game's replay calls an unfinished game a draw; an opened one is judged, so it says so.
    const char* const results[] = {"未下完", "黑棋胜", "白棋胜", "平局"};
    replaytext((std::string("复盘棋谱,") + results[game.result] + "。").c_str());
}

void shownMove(int x, int y)
{
    shown.moves.push_back({x, y});
    tellShown();
}

std::vector<gamemove> shownMoves() { return shown.moves; }

void forgetShown()
{
    shown = {};
    tellShown();
}
