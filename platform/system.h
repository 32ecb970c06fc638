// The seam: all that differs between the systems the game runs on, one implementation file for
// each, picked by the build: linux/system.cpp, windows/system.cpp, web/system.cpp, and
// desktop/desktop.cpp for what Linux and Windows share; each desktop's speech in its speech.cpp.
// Its window and waits, its fonts, its data folder and the records' store and lock, the text
// handed in and copied out, speech, and what it tells the player. The rest of the layer is the
// same everywhere.
#pragma once
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

// SDL's window, named alone: the screens hear the records' parts of the seam without SDL.
struct SDL_Window;

namespace layer {
struct facefile {
    std::string family, file;  // file: UTF-8, empty when nothing can draw the face
    int index;                 // of the face within a collection file
    // A font held in the program itself, in place of a file: the last resort.
    const void* data = nullptr;
    size_t size = 0;
};
// The fonts that may draw a face the screens ask for ("宋体", "幼圆"), best first: the machine's
// own fonts that look alike and have Chinese characters, then the game's own font. A file may be
// damaged: the text takes the first that opens.
std::vector<facefile> findfaces(const std::string& face);
// Lets go of what findfaces holds, once the fonts are closed.
void closefaces();

// Whether there is a display to show the game's windows on: on Linux a video driver chosen for
// SDL, or X's or Wayland's display named (without one SDL may fall back to a driver nobody can
// see); Windows always has its desktop. Asked on the desktops alone.
bool hasDisplay();
// Called before the video starts: stops the program when no window can be shown at all, and
// readies what the caption needs.
void prepareWindow();
// The window's caption (UTF-8), where it has one: a page's title is its screen's (setPageTitle).
void setWindowCaption(SDL_Window* window, const std::string& text);
// What the page that holds the game calls itself (UTF-8), where there is a page.
void setPageTitle(SDL_Window* window, const std::string& text);
// How many of the display's pixels the first screen gives each pixel of its drawing: the
// desktop's own scaling where the system has one for programs that draw at its full density
// (Windows at 200 % gives 2), else 1.
double displayScale();
// Gives the window the size of a new screen's drawing; where the window's size is not the
// game's to choose (a canvas sized by its page), gives it the device pixels of the place it has.
void sizeWindow(SDL_Window* window, int w, int h);
// Waits until the next frame's deadline; where the game shares its thread with the system (a
// browser page), lets the system run even when the deadline has passed.
void waitFrame(std::chrono::steady_clock::time_point deadline);
// Sleeps until the window (or any other window of the game's) has an event waiting, for an idle
// screen or a message box.
void waitEvent(SDL_Window* window);

// Shows a message (UTF-8) in a box the game draws itself, where the system's own box cannot be
// trusted with Chinese (X's writes with the server's fonts, Windows' with the system's, which may
// have none), and waits until it is closed; true
// too where no box can be shown at all (the standard-error line has said it). false leaves the
// message to the system's own box.
bool ownNotice(const std::string& text);

// Says a text (UTF-8) to a person who cannot see the window, where the system has a way to:
// a browser's page has its screen reader; a desktop its screen reader's notifications or speech
// service, while one runs or the player asked (linux/speech.cpp, windows/speech.cpp). A passing
// text (a move of a held press) may be cut short by the next; any other is said whole, after
// what is being said.
void speak(const std::string& text, bool passing = false);
// A new screen: what was said of the screen before no longer holds, and where it is kept for
// the person to read again (a page's live region), it goes.
void hush();

// The game on show, its link and moves (UTF-8), each time it changes: where the system has a
// button of its own that sends it (a page's share button), that button has it.
void showGame(const std::string& text);
// Ctrl+C: the game on show (empty when none) copied out as the system copies.
void copyGame(const std::string& text);
// The program's argument n in UTF-8, where the system holds the arguments whole elsewhere than
// in argv (Windows' own command line); false: argv has them as they are.
bool systemArg(int n, std::string& arg);

// The records (core/keeper.h, core/records.h).
// Whether the system holds the records for this copy itself, before the game starts (a browser's
// tab takes the page's storage, keeper.js): then the folder takes no lock of its own. Elsewhere
// the records' folder is locked on the disk (core/files.h).
bool recordsHeldAlready();
// The player's own data folder, where the installed game keeps its records; empty when the
// system names none.
std::filesystem::path playerFolder();
// Shows the person a message (UTF-8) in a box of its own, and waits until it is closed.
void notice(const std::string& text);
// The record files a change has just written (paths as the game opened them), a new game's
// rotation at once: where the files wait in memory for the system to store them (a browser's
// page), they are stored together, whole or not at all. On a disk they are there already.
void storeRecords(const std::vector<std::filesystem::path>& paths);

// The settings (core/settings.h), a file of their own apart from the records.
// The player's configuration folder for the game, which holds its settings.txt: XDG's on Linux,
// %APPDATA%'s on Windows; empty when the system names none. Where the settings live in the
// system's own storage (a browser's), a folder in the page's memory that holds what was stored.
std::filesystem::path configFolder();
// The settings file a change has just written: where files wait in memory (a browser's page), it
// goes to the system's storage. 0, or an errno value when the storage refuses it; on a disk it
// is there already.
int storeSettings(const std::filesystem::path& file);

// Whether the keyboard is on the screen's last place. Where the game shares its page with other
// parts (a browser's page), Tab from there goes on to them, as Tab does from any part of a
// page; elsewhere Tab goes round the screen's places.
void tabLeaves(bool on);

// A plain file that can be read, path in UTF-8: a named pipe in a picture's place would block the
// game for good and a device would feed it without end.
bool plainfile(const std::string& path);
// A file of the game's own by its path relative to the game ("image/3.jpg"): in the working
// folder when it is there, else beside the program; empty when neither holds it as a plain file.
// UTF-8, for SDL's file functions.
std::string gamefile(const char* path);
// The game's own font, the last resort of findfaces on every system: the working folder's copy,
// then the one beside the program (either may be damaged), then the copy the program holds.
std::vector<facefile> ownfaces();
}  // namespace layer
