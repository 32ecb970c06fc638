// A message to the person in a box of its own, for what the screens have no place for.
#include <csignal>
#include <cstdlib>

#include "platform/layer.h"
#include "platform/system.h"

namespace {
// The system's box waits for its button alone: SDL's answer to SIGTERM, a quit queued for the
// game, would wait behind it for good where nobody is there to close it (a logout ends the
// session's programs so). While it shows, a SIGTERM ends the game at once, as a closed window
// ends it: each record line is closed as it is written. (The game's own box closes on that quit,
// and the game ends after it with its record written.)
extern "C" void endNow(int) { std::_Exit(0); }
}  // namespace

void layer::notice(const std::string& text)
{
    if (watch && watch->noticed(text))
        return;
    if (ownNotice(text))
        return;
    // The system's own box where the game's cannot be shown (no font opens at all): over the
    // game's window (SDL numbers windows from 1, the game's first), its button in Chinese.
    const SDL_MessageBoxButtonData ok{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0,
                                      "确定"};
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION, SDL_GetWindowFromID(1), "五子棋", text.c_str(), 1, &ok, nullptr};
    auto before = std::signal(SIGTERM, endNow);
    int pressed;
    SDL_ShowMessageBox(&box, &pressed);
    std::signal(SIGTERM, before == SIG_ERR ? SIG_DFL : before);
}
