// Stand-in game screens until the real ones land: a window with a working back button.
#include "core/state.h"
#include "platform/platform.h"
#include "screens/modes.h"

static void placeholder(const char* caption)
{
    initgraph(499, 499, INIT_DEFAULT);
    setcaption(caption);
    while (is_run()) {
        mouse_msg m{};
        while (mousemsg())
            m = getmouse();
        if (m.x >= 450 && m.x <= 498 && m.y >= 466 && m.y <= 498 && m.is_left() && m.is_down()) {
            clearstate();
            return;
        }
        delay_fps(60);
    }
}

void pvp() { placeholder("PVP"); }
void pve() { placeholder("PVE"); }
void eve() { placeholder("EVE"); }
