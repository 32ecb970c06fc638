// A message to the person in a box of its own, for what the screens have no place for.
#include <functional>

#include "platform/layer.h"
#include "platform/probe.h"

namespace {
std::function<void(const std::string&)> noticeHook;
}

void layer::notice(const std::string& text)
{
    if (noticeHook)
        noticeHook(text);
    else
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "五子棋", text.c_str(), nullptr);
}

void probeNotices(std::function<void(const std::string& text)> hook) { noticeHook = std::move(hook); }
