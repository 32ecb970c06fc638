#include "screens/commands.h"

#include "platform/platform.h"
#include "screens/gamescreen.h"
#include "screens/keyboard.h"
#include "screens/takeback.h"

void gameCommands(const char* mode)
{
    for (keycommand c = nextcommand(); c.key != 0; c = nextcommand()) {
        const bool plain = !c.ctrl && !c.alt && !c.shift;
        if (c.key == 'z' && c.ctrl && !c.alt && !c.shift) {
            if (canTakeBack(mode))
                takeBack(mode);
        }
        // F1 and F2 ask what a sighted player sees at a glance: whose turn and the last stone, and
        // the whole board.
        if (c.key == key_f1 && plain)
            sayTurn(statusShown());
        if (c.key == key_f1 + 1 && plain)
            sayBoard();
    }
}
