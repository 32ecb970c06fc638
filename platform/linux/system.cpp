// Linux's side of the seam (system.h): the window on X11 (or Wayland), fonts through fontconfig,
// the player's data folder, and the records' lock. What Linux shares with Windows is in
// desktop/desktop.cpp.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fontconfig/fontconfig.h>
#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "platform/platform.h"
#include "platform/system.h"

// The X server gone under the game: a logout ends it, or it fails. Xlib's own answer, exit, runs
// what was left for the program's end, SDL's closing among it, which talks to the dead connection
// again and spins there for good. There is nothing to keep: each record line is closed as it is
// written and the records' lock goes with the process, so the game ends at once, with status 1,
// as a game that could not go on.
namespace {
int displayLost(Display*)
{
    constexpr char said[] = "gomoku: the display is gone: the game ends\n";
    [[maybe_unused]] ssize_t n = write(STDERR_FILENO, said, sizeof said - 1);
    _exit(1);
}

// From then on, the game ends at once when its connection to X breaks, before any window opens.
void endWithDisplay() { XSetIOErrorHandler(displayLost); }
}  // namespace

// The window on X11 (or Wayland): a display to open it on, and a caption every tool can read.
bool layer::hasDisplay()
{
    for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value)
            return true;
    return false;
}

void layer::prepareWindow()
{
    // With no display SDL may fall back to a driver nobody can see: better to say so and stop.
    if (!hasDisplay()) {
        std::fputs("gomoku: no display\n", stderr);
        std::exit(1);
    }
    endWithDisplay();
    // X keeps the caption in the locale's encoding as well as in UTF-8, and window managers and
    // tools may read either: the locale must be able to hold Chinese.
    if (!std::setlocale(LC_CTYPE, "") || std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0)
        std::setlocale(LC_CTYPE, "C.UTF-8");
}

// SDL writes the X caption in the locale's encoding, which tools running in another locale (or in
// none) cannot read back; compound text, X's own encoding for mixed scripts, they all can.
void layer::setWindowCaption(SDL_Window* window, const std::string& text)
{
    SDL_SetWindowTitle(window, text.c_str());
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    char* list[] = {const_cast<char*>(text.c_str())};
    XTextProperty name;
    if (Xutf8TextListToTextProperty(info.info.x11.display, list, 1, XCompoundTextStyle, &name) == Success) {
        XSetWMName(info.info.x11.display, info.info.x11.window, &name);
        XFree(name.value);
    }
}

// X leaves the scaling to each toolkit; the window can be enlarged by hand, and draws sharp then.
double layer::displayScale() { return 1; }

// SDL's own wait wakes itself by sending an event, over a second connection to X, to the newest
// window; a message box closed or a game window ended an instant later could reach X before that
// event did, and X's answer, an error for a window that no longer exists, ended the game. The game
// has one thread, which needs no waking: it waits on its connection to X itself, and no event is
// ever sent to one of its windows.
void layer::waitEvent(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        SDL_WaitEvent(nullptr);  // no wake-up to send to X there
        return;
    }
    Display* display = info.info.x11.display;
    for (;;) {
        SDL_PumpEvents();  // reads what X has sent, and flushes what the game asked of it
        // SDL's mark of a finished poll is no event.
        const bool queued = SDL_HasEvents(SDL_FIRSTEVENT, SDL_POLLSENTINEL - 1) || SDL_HasEvents(SDL_USEREVENT, SDL_LASTEVENT);
        if (queued || XPending(display) > 0)
            return;  // the event stays queued for the frame that follows
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, -1);
    }
}

// Chinese faces found through fontconfig.
namespace {
// fontconfig knows no Chinese face names: each face the screens ask for stands for a list of
// families in its style (a serif Song face for 宋体, a rounded sans face for 幼圆), the face under
// its own Latin name first where someone has installed it.
const std::map<std::string, std::vector<const char*>> likeness = {
    {"宋体", {"SimSun", "Noto Serif CJK SC", "AR PL UMing CN", "serif"}},
    {"幼圆", {"YouYuan", "Noto Sans CJK SC", "WenQuanYi Zen Hei", "sans-serif"}},
};

bool hasHan(FcPattern* font)
{
    FcCharSet* chars;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch)
        return false;
    for (FcChar32 c : {0x4E94u, 0x5B50u, 0x68CBu})  // 五子棋
        if (!FcCharSetHasChar(chars, c))
            return false;
    return true;
}
}  // namespace

std::vector<layer::facefile> layer::findfaces(const std::string& face)
{
    FcPattern* want = FcPatternCreate();
    auto known = likeness.find(face);
    std::vector<const char*> families = known != likeness.end() ? known->second : std::vector{face.c_str(), "sans-serif"};
    for (const char* family : families)
        FcPatternAddString(want, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddString(want, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcPatternAddBool(want, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, want, FcMatchPattern);
    FcDefaultSubstitute(want);
    FcResult result;
    FcFontSet* sorted = FcFontSort(nullptr, want, FcFalse, nullptr, &result);
    std::vector<facefile> found;
    for (int i = 0; sorted && i < sorted->nfont; ++i) {
        FcPattern* font = sorted->fonts[i];
        FcChar8 *file, *family;
        if (!hasHan(font) || FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
            continue;
        facefile f{"", reinterpret_cast<char*>(file), 0};
        if (FcPatternGetInteger(font, FC_INDEX, 0, &f.index) != FcResultMatch)
            f.index = 0;
        if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch)
            f.family = reinterpret_cast<char*>(family);
        found.push_back(f);
    }
    if (sorted)
        FcFontSetDestroy(sorted);
    FcPatternDestroy(want);
    std::vector<facefile> own = ownfaces();
    found.insert(found.end(), own.begin(), own.end());
    return found;
}

void layer::closefaces() { FcFini(); }

// Where the game keeps its records on Linux: its working folder, which the installed game's
// launcher sets to the player's own data folder.
void enterDataFolder() {}

// argv holds the arguments as they were given.
bool layer::systemArg(int, std::string&) { return false; }

// The player's own data folder, XDG's: where the records go when the working folder cannot take them.
std::filesystem::path layer::playerFolder()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (data && data[0] == '/')
        return std::filesystem::path(data) / "wuziqi";
    if (home && home[0] == '/')
        return std::filesystem::path(home) / ".local/share/wuziqi";
    return {};
}

// XDG's configuration folder: $XDG_CONFIG_HOME when it names one (absolute, as XDG asks), else
// ~/.config.
std::filesystem::path layer::configFolder()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    if (config && config[0] == '/')
        return std::filesystem::path(config) / "wuziqi";
    if (home && home[0] == '/')
        return std::filesystem::path(home) / ".config/wuziqi";
    return {};
}

// The settings file is on the disk once written.
int layer::storeSettings(const std::filesystem::path&) { return 0; }
