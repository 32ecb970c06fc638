// A message to the person in a box of its own, for what the screens have no place for.
#include "platform/layer.h"
#include "platform/system.h"

void layer::notice(const std::string& text)
{
    if (watch && watch->noticed(text))
        return;
    // The system's own box draws Chinese in a browser, and where the game's own cannot be shown.
    if (!ownNotice(text))
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "五子棋", text.c_str(), nullptr);
}
