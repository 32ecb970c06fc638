// A message to the person in a box of its own, for what the screens have no place for.
#include "platform/layer.h"

void layer::notice(const std::string& text)
{
    if (!watch || !watch->noticed(text))
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "五子棋", text.c_str(), nullptr);
}
