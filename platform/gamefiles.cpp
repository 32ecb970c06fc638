// The game's own files, the pictures and the font: the working folder first, so that a folder
// of one's own pictures wins, then beside the program, so that no link or copy is needed.
#include <SDL.h>

#include <filesystem>

#include "platform/system.h"

// Made by the build from image/gomoku-cjk.otf (platform/builtinfont.cmake); empty on the page.
extern const unsigned char builtinFont[];
extern const std::size_t builtinFontSize;

namespace {
const std::string& programFolder()
{
    static char* base = SDL_GetBasePath();  // kept for the whole run
    static const std::string folder = base ? base : "";
    return folder;
}
}  // namespace

bool layer::plainfile(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::u8string(path.begin(), path.end()), error))
        return false;
    SDL_RWops* f = SDL_RWFromFile(path.c_str(), "rb");
    if (f)
        SDL_RWclose(f);
    return f != nullptr;
}

std::string layer::gamefile(const char* path)
{
    if (plainfile(path))
        return path;
    std::string beside = programFolder() + path;
    return plainfile(beside) ? beside : std::string();
}

// Fonts are opened at their first use, which may come after the working folder has changed. Both
// copies are offered: a damaged one in the working folder leaves the one beside the program.
std::vector<layer::facefile> layer::ownfaces()
{
    std::vector<facefile> found;
    for (const std::string& file : {std::string("image/gomoku-cjk.otf"), programFolder() + "image/gomoku-cjk.otf"}) {
        if (!plainfile(file))
            continue;
        std::error_code error;
        std::u8string full = std::filesystem::absolute(std::u8string(file.begin(), file.end()), error).u8string();
        facefile own{"Gomoku CJK", error ? file : std::string(full.begin(), full.end()), 0};
        if (found.empty() || found.front().file != own.file)
            found.push_back(own);
    }
    if (builtinFontSize > 0)
        found.push_back({"Gomoku CJK", "(the program's own copy)", 0, builtinFont, builtinFontSize});
    return found;
}
