// Windows' side of the seam (system.h): the window and its scale, the Chinese faces in the Fonts
// folder, the player's data folder, and the records' lock. What Windows shares with Linux is in
// desktop/desktop.cpp.
// Before windows.h, whose SRCCOPY macro would otherwise stand in for the layer's constant.
#include "platform/platform.h"
#include "platform/system.h"

#include <SDL.h>
#include <windows.h>
#include <shlobj.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

// The window on Windows: there is always a desktop, and SDL hands the caption to Windows as UTF-16.
bool layer::hasDisplay() { return true; }

void layer::prepareWindow() {}

void layer::setWindowCaption(SDL_Window* window, const std::string& text) { SDL_SetWindowTitle(window, text.c_str()); }

// The program's manifest declares it DPI-aware, so Windows tells the display's true density and
// leaves the window's pixels alone: at 200 % (192 dots an inch) each pixel of the drawing takes 2.
// Asked through SDL, so that a run without a display (the tests') asks Windows for nothing.
double layer::displayScale()
{
    float dpi = 0;
    if (SDL_GetDisplayDPI(0, nullptr, &dpi, nullptr) != 0 || dpi <= 96)
        return 1;
    return dpi / 96.0;
}

// The event stays queued for the frame that follows.
void layer::waitEvent(SDL_Window*) { SDL_WaitEvent(nullptr); }

// Chinese faces found in the Windows Fonts folder: the very face the screens ask for first, then
// the Chinese faces a Windows install may have, then the game's own font.
namespace {
struct candidate {
    const char* family;
    const char* file;
};

const std::vector<candidate> chinese = {
    {"Microsoft YaHei", "msyh.ttc"}, {"Microsoft YaHei", "msyh.ttf"}, {"DengXian", "Deng.ttf"},
    {"SimHei", "simhei.ttf"},        {"SimSun", "simsun.ttc"},        {"KaiTi", "simkai.ttf"},
};
const std::map<std::string, candidate> exact = {
    {"宋体", {"SimSun", "simsun.ttc"}},
    {"幼圆", {"YouYuan", "SIMYOU.TTF"}},
};

std::filesystem::path fontsfolder()
{
    PWSTR path = nullptr;
    std::filesystem::path folder;
    if (SHGetKnownFolderPath(FOLDERID_Fonts, 0, nullptr, &path) == S_OK)
        folder = path;
    CoTaskMemFree(path);
    return folder;
}

std::string utf8path(const std::filesystem::path& p)
{
    std::u8string s = p.u8string();
    return {s.begin(), s.end()};
}
}  // namespace

std::vector<layer::facefile> layer::findfaces(const std::string& face)
{
    static const std::filesystem::path folder = fontsfolder();
    std::vector<candidate> order;
    if (auto known = exact.find(face); known != exact.end())
        order.push_back(known->second);
    order.insert(order.end(), chinese.begin(), chinese.end());
    std::error_code error;
    std::vector<facefile> found;
    for (const candidate& c : order)
        if (!folder.empty() && std::filesystem::is_regular_file(folder / c.file, error))
            found.push_back({c.family, utf8path(folder / c.file), 0});
    std::vector<facefile> own = ownfaces();
    found.insert(found.end(), own.begin(), own.end());
    return found;
}

void layer::closefaces() {}

// Where the game keeps its records on Windows. An installed game lives under Program Files,
// which a user may not write, so it keeps them in the user's own %APPDATA%\gomoku; the portable
// game keeps them in its working folder, so that it can be carried about. The installer leaves a
// file named "installed" beside the program to tell them apart.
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

// The C library's argv holds the arguments in the code page, which cannot write every name a
// file to open may bear: Windows' own command line holds them whole, in UTF-16.
bool layer::systemArg(int n, std::string& arg)
{
    int count = 0;
    if (LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        arg.clear();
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
            return true;
    }
    return false;
}

// The settings beside the installed game's records, in %APPDATA%\gomoku, for the portable game as
// well: a player's settings follow the player, wherever the game is carried.
std::filesystem::path layer::configFolder() { return playerFolder(); }

// The settings file is on the disk once written.
int layer::storeSettings(const std::filesystem::path&) { return 0; }
