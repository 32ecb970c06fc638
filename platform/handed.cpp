// What the person hands the game from outside the window (dropped files and text, the clipboard),
// and the game on show that the person sends out of it.
#include <deque>

#include "platform/layer.h"
#include "platform/system.h"

namespace {
// A few at most wait: a person drops or pastes one thing at a time, and a frame takes them all.
std::deque<handed> waiting;
constexpr std::size_t mostWaiting = 8;
std::string onShow;
}  // namespace

void layer::handover(handkind kind, std::string text)
{
    if (waiting.size() < mostWaiting)
        waiting.push_back({kind, std::move(text)});
}

handed nexthanded()
{
    if (waiting.empty())
        return {handNothing, ""};
    handed h = std::move(waiting.front());
    waiting.pop_front();
    return h;
}

bool readfile(const std::string& path, std::size_t limit, std::string& bytes)
{
    bytes.clear();
    if (!layer::plainfile(path))
        return false;
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file)
        return false;
    char buffer[16384];
    std::size_t n;
    while (bytes.size() <= limit && (n = SDL_RWread(file, buffer, 1, sizeof buffer)) > 0)
        bytes.append(buffer, n);
    SDL_RWclose(file);
    if (bytes.size() > limit + 1)
        bytes.resize(limit + 1);
    return true;
}

void showngame(const std::string& text)
{
    onShow = text;
    layer::showGame(text);
}

void layer::copyshown() { copyGame(onShow); }

std::string commandarg(int argc, char** argv, int n)
{
    std::string arg;
    if (layer::systemArg(n, arg))
        return arg;
    return n < argc ? argv[n] : "";
}
