#include "screens/commands.h"

#include <cstring>

#include "platform/platform.h"
#include "screens/comforts.h"
#include "screens/menu.h"
#include "screens/gamescreen.h"
#include "screens/keyboard.h"
#include "screens/takeback.h"

void gameCommands(const char* mode)
{
    comfortsFrame();
    menuFrame(mode);
    for (keycommand c = nextcommand(); c.key != 0; c = nextcommand()) {
        const bool plain = !c.ctrl && !c.alt && !c.shift;
        if (c.key == 'z' && c.ctrl && !c.alt && !c.shift) {
            if (canTakeBack(mode)) {
                takeBack(mode);
                return;  // one a frame, each said whole: the keys pressed after it wait for the next
            }
        }
        if (menuCommand(c))
            openMenu(mode);
        if (same(c, lastMoveKey))
            toggleLastMove();
        if (same(c, coordinatesKey))
            toggleCoordinates();
        if (same(c, moveNumbersKey))
            toggleMoveNumbers();
        if (same(c, hintKey))
            askHint(mode);
        if (same(c, levelKey))
            nextLevel(mode, 2);
        if (same(c, whiteLevelKey) && std::strcmp(mode, "eve") == 0)
            nextLevel(mode, 1);
        // F1 and F2 ask what a sighted player sees at a glance: whose turn and the last stone, and
        // the whole board.
        if (c.key == key_f1 && plain)
            sayTurn(statusShown());
        if (c.key == key_f1 + 1 && plain)
            sayBoard();
        if (same(c, speechKey))
            toggleSpeech();
    }
}
