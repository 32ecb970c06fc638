// The game's own files, the pictures and the font: the working folder first, so that a folder
// of one's own pictures wins, then beside the program, so that no link or copy is needed.
#include "platform/system.h"

namespace {
bool readable(const std::string& path)
{
    SDL_RWops* f = SDL_RWFromFile(path.c_str(), "rb");
    if (f)
        SDL_RWclose(f);
    return f != nullptr;
}
}  // namespace

std::string layer::gamefile(const char* path)
{
    std::string here = path;
    if (here.empty() || here[0] == '/' || here[0] == '\\' || here.find(':') != std::string::npos || readable(here))
        return here;
    static char* base = SDL_GetBasePath();  // kept for the whole run
    std::string beside = base ? base + here : here;
    return readable(beside) ? beside : here;
}

layer::facefile layer::ownface()
{
    std::string file = gamefile("image/gomoku-cjk.otf");
    return readable(file) ? facefile{"Gomoku CJK", file, 0} : facefile{};
}
