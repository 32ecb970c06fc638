#include "screens/keyboard.h"

#include "core/forms.h"
#include "core/state.h"

namespace {
const char* const* names;
keyplace said;  // the place last said
}  // namespace

void keyplaces(const keystop* stops, const char* const* list, int n, int first, int escape)
{
    keystops(stops, n, first, escape);
    names = list;
    said = {-1, 0, 0};
}

void sayFocus()
{
    const keyplace now = keyfocus();
    if (now.stop == said.stop && now.col == said.col && now.row == said.row)
        return;
    said = now;
    if (now.stop < 0)
        return;
    if (names[now.stop]) {
        say(saidFocus, "%s", names[now.stop]);
    } else {
        const int code = chessBord[now.col][now.row];
        say(saidFocus, "%s %s", cellName(now.col, now.row).c_str(), code == 0 ? "空" : stoneName(code));
    }
}

// The names the move strings use, so that what is said is what a player would send.
std::string cellName(int x, int y) { return cellText(x, y); }

const char* stoneName(int code) { return code == 2 ? "黑棋" : "白棋"; }

void sayStone(int side, int x, int y) { say(saidStone, "%s %s", stoneName(side), cellName(x, y).c_str()); }
