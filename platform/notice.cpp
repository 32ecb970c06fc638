// A message to the person in a box of its own, for what the screens have no place for.
#include <csignal>
#include <cstdlib>

#include "platform/layer.h"
#include "platform/system.h"

namespace {
// SDL's answer to SIGTERM is a quit queued for the game. The game's own box closes on it, and the
// game ends after it with its record written; a box before the game's window hands nothing on, so
// the game ends once that box is gone. The system's box waits for its button alone, and the quit
// would wait behind it for good where nobody is there to close it (a logout ends the session's
// programs so): while it shows, a SIGTERM ends the game at once, as a closed window ends it
// (each record line is closed as it is written).
volatile std::sig_atomic_t ended;
void (*sdlAnswer)(int);
extern "C" void endLater(int signal)
{
    ended = 1;
    if (sdlAnswer && sdlAnswer != SIG_DFL && sdlAnswer != SIG_IGN && sdlAnswer != SIG_ERR)
        sdlAnswer(signal);
}
extern "C" void endNow(int) { std::_Exit(0); }

void restore(void (*before)(int)) { std::signal(SIGTERM, before == SIG_ERR ? SIG_DFL : before); }
}  // namespace

void layer::notice(const std::string& text)
{
    if (watch && watch->noticed(text))
        return;
    SDL_Window* game = gameWindow();
    // SDL's answer in place before the box's own: SDL gives none where another is there already.
    if (!SDL_WasInit(SDL_INIT_EVENTS))
        SDL_InitSubSystem(SDL_INIT_EVENTS);
    ended = 0;
    sdlAnswer = std::signal(SIGTERM, endLater);
    const bool ownBox = ownNotice(text);
    restore(sdlAnswer);
    if (ownBox) {
        if (ended && !game)
            std::exit(0);
        return;
    }
    // The system's own box where the game's cannot be shown (no font opens at all): over the
    // game's window, its button in Chinese.
    const SDL_MessageBoxButtonData ok{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0,
                                      "确定"};
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION, game, "五子棋", text.c_str(), 1, &ok, nullptr};
    auto before = std::signal(SIGTERM, endNow);
    int pressed;
    SDL_ShowMessageBox(&box, &pressed);
    restore(before);
}
