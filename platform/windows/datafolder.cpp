// Where the game keeps its records on Windows. An installed game lives under Program Files,
// which a user may not write, so it keeps them in the user's own %APPDATA%\gomoku; the portable
// game keeps them in its working folder, so that it can be carried about. The installer leaves a
// file named "installed" beside the program to tell them apart.
// Before windows.h, whose SRCCOPY macro would otherwise stand in for the layer's constant.
#include "platform/platform.h"
#include "platform/system.h"

#include <windows.h>
#include <shlobj.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

void enterDataFolder()
{
    char* base = SDL_GetBasePath();
    std::string marker = std::string(base ? base : "") + "installed";
    SDL_free(base);
    if (!layer::plainfile(marker))
        return;
    const std::filesystem::path folder = layer::playerFolder();
    std::error_code error;
    if (folder.empty() || (std::filesystem::create_directories(folder, error), error) ||
        (std::filesystem::current_path(folder, error), error))
        std::fprintf(stderr, "gomoku: cannot use the data folder: %s\n", error.message().c_str());
}

// The user's %APPDATA%\gomoku, from the environment first as Windows sets it for every session.
std::filesystem::path layer::playerFolder()
{
    if (const wchar_t* appdata = _wgetenv(L"APPDATA"); appdata && appdata[0])
        return std::filesystem::path(appdata) / L"gomoku";
    PWSTR appdata = nullptr;
    std::filesystem::path folder;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &appdata) == S_OK)
        folder = std::filesystem::path(appdata) / L"gomoku";
    CoTaskMemFree(appdata);
    return folder;
}
