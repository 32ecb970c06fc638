// What the person hands the game from outside the window (dropped files and text, the clipboard),
// and the game on show that the person sends out of it.
#include <deque>

#include "platform/layer.h"
#include "platform/system.h"

#ifdef _WIN32
#include <windows.h>
#endif

#ifdef __EMSCRIPTEN__
extern "C" {
// share.js: the page's share button sends the game on show; Ctrl+C copies it as the button does
// where the browser has no share sheet.
void pagegame(const char* text);
void pagecopy();
}
#endif

namespace {
// A few at most wait: a person drops or pastes one thing at a time, and a frame takes them all.
std::deque<handed> waiting;
constexpr std::size_t mostWaiting = 8;
std::string shown;
}  // namespace

void layer::handover(handkind kind, std::string text)
{
    if (waiting.size() < mostWaiting)
        waiting.push_back({kind, std::move(text)});
}

handed takehanded()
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
    shown = text;
#ifdef __EMSCRIPTEN__
    pagegame(text.c_str());
#endif
}

// Nothing on show leaves the clipboard as it was.
void layer::copyshown()
{
#ifdef __EMSCRIPTEN__
    pagecopy();
#else
    if (!shown.empty())
        SDL_SetClipboardText(shown.c_str());
#endif
}

std::string commandarg(int argc, char** argv, int n)
{
#ifdef _WIN32
    int count = 0;
    if (LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        std::string arg;
        if (n < count) {
            const int size = WideCharToMultiByte(CP_UTF8, 0, wide[n], -1, nullptr, 0, nullptr, nullptr);
            if (size > 0) {
                arg.resize(size);
                WideCharToMultiByte(CP_UTF8, 0, wide[n], -1, arg.data(), size, nullptr, nullptr);
                arg.resize(size - 1);
            }
        }
        LocalFree(wide);
        if (n < count)
            return arg;
    }
#endif
    return n < argc ? argv[n] : "";
}
