#include "screens/commands.h"

#include "platform/platform.h"
#include "screens/takeback.h"

void gameCommands(const char* mode)
{
    for (keycommand c = nextcommand(); c.key != 0; c = nextcommand()) {
        if (c.key == 'z' && c.ctrl && !c.alt && !c.shift) {
            if (canTakeBack(mode)) {
                takeBack(mode);
                return;  // one a frame, each said whole: the keys pressed after it wait for the next
            }
        }
    }
}
