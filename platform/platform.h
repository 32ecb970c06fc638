// The window, drawing and mouse operations that the screens use, one window at a time,
// called from the game's one thread. Texts are UTF-8.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

using color_t = uint32_t;  // 0xRRGGBB
constexpr color_t BLACK = 0x000000;
constexpr color_t BLUE = 0x0000A8;
constexpr color_t YELLOW = 0xFCFC54;
constexpr color_t WHITE = 0xFCFCFC;

// initgraph modes
constexpr int INIT_RENDERMANUAL = 8;
constexpr int INIT_NOFORCEEXIT = 16;  // closing the window only makes is_run() false
constexpr int INIT_DEFAULT = 256;

constexpr unsigned SRCCOPY = 0xCC0020;

constexpr int mouse_msg_down = 16;
constexpr int mouse_msg_up = 32;
constexpr int mouse_msg_move = 64;
constexpr int mouse_msg_wheel = 128;
constexpr int mouse_flag_left = 1;
constexpr int mouse_flag_right = 2;
constexpr int mouse_flag_mid = 4;
constexpr int mouse_flag_shift = 256;
constexpr int mouse_flag_ctrl = 512;

struct mouse_msg {
    int32_t x, y;    // pixels of the drawing
    int32_t msg;     // mouse_msg_down, _up, _move or _wheel
    int32_t flags;   // buttons held or pressed, shift, ctrl
    int32_t wheel;
    bool is_left() const { return flags & mouse_flag_left; }
    bool is_down() const { return msg == mouse_msg_down; }
};

// The keyboard. A screen names the places its keys reach, in the order Tab (Shift+Tab backwards)
// visits them: buttons, and a grid of equal cells (the board) whose cells the arrow keys walk.
// Enter or Space on the highlighted place, and Esc on the screen's way out, reach the screen as
// the left-button press, and at the key's release the release, that a click in the middle of
// that button or cell would be. The highlight shows from the first key pressed and hides at
// the next move of the mouse; it is put over the picture of the drawing, never in the drawing.
struct keystop {
    int left, top, right, bottom;  // pixels, both bounds included
    int cols = 1, rows = 1;
};
// first: the place highlighted first, a grid at its middle cell; escape: Esc's place, or -1.
// A new screen's window (initgraph) has no places until its screen names them.
void keystops(const keystop* stops, int n, int first, int escape);
struct keyplace {
    int stop;  // -1 while nothing is highlighted
    int col, row;
};
keyplace keyfocus();
// An arrow pressed against a grid's edge, where the cursor stays: true once for each such press,
// so that the screen can say why nothing moved.
bool keyedge();

// Keys that ask the screen for something rather than press a place: a function key, the Menu key,
// or a letter with Ctrl or Alt (Ctrl+C and Ctrl+V excepted: the layer carries the game out and in
// itself). Each press is handed out once, in the order pressed; a held key's repeats are not, and
// a new screen's window (initgraph) forgets those not taken. Alt+F4 stays the system's.
constexpr int key_f1 = 0x100;  // Fn is key_f1 + n - 1, up to F12
constexpr int key_menu = 0x120;
struct keycommand {
    int key;  // a lower-case letter 'a' to 'z', key_f1 + n - 1, key_menu; 0 when none waits
    bool ctrl, alt, shift;
};
keycommand nextcommand();

// Tells a person who cannot see the window what it shows now. `place` is the screen's own
// number for a part of it: at the end of a frame the latest text of each place is said, the
// places in the order of their numbers, unless the frame before said the same. A browser's page
// gives it to the screen reader; elsewhere it goes nowhere.
void say(int place, const char* format, ...) __attribute__((format(printf, 2, 3)));
// This frame's text of `place` is passing (a move of a held press, which the next move makes
// stale): a frame all of whose texts pass may be cut short by the next frame's; any other is
// said whole.
void sayPassing(int place);
// 朗读: the player asks to hear the game with no screen reader running (one that runs hears it
// whatever this says). Off until a screen asks.
void speechWanted(bool on);

// Makes the player's data folder the working folder, where the game keeps its records (txt/),
// on a system where the working folder is not that already. In a browser, where the records lie
// in the page's storage, waits until this tab keeps them (or has given them up) and reads them.
void enterDataFolder();

// Opens the window the first time; later keeps its place, resizes it and clears the drawing.
void initgraph(int w, int h, int mode);
void setcaption(const char* text);
// What the page that holds the game calls itself on this screen (UTF-8), where the game has a
// page: its tab and its history show it. The screen names it; a desktop window keeps its caption.
void setpagetitle(const char* text);
bool is_run();
bool mousemsg();
mouse_msg getmouse();
// Waits until 1/n s after the previous frame, shows what changed and handles the window's events.
void delay_fps(int n);
// This frame waits on more than the window (the machine thinking on a thread of its own): it does
// not count as quiet, so the next frame comes at the frame rate, not at the window's next event.
void stayawake();

struct image;
image* newimage(int w = 1, int h = 1);  // black
void delimage(image* img);
// Loads a JPEG, PNG, BMP or GIF file at its own size; false (and the image unchanged) on failure.
bool getimage(image* img, const char* path, int, int);
void putimage(int x, int y, const image* img, unsigned rop);
// Where drawing goes: an image, or the window when null.
void settarget(image* img);
int getwidth(const image* img);
int getheight(const image* img);
// One pixel of the target; getpixel reads img, or the target when null. Outside: nothing, or 0.
void putpixel(int x, int y, color_t c);
color_t getpixel(int x, int y, const image* img = nullptr);
// Writes a PNG when the path ends in ".png", otherwise a JPEG; false on failure.
bool saveimage(const image* img, const char* path);

void setfont(int height, int width, const char* face);
void setcolor(color_t c);      // text and lines
void setfillcolor(color_t c);  // bar and filled shapes
void setbkmode(int mode);      // 1: text without a background
void bar(int left, int top, int right, int bottom);  // right and bottom excluded
void rectprintf(int x, int y, int w, int h, const char* format, ...)
    __attribute__((format(printf, 5, 6)));

// What the person hands the game from outside: a file dropped on the window, or text dropped on
// it or pasted with Ctrl+V. Each is handed out once, in the order it came.
enum handkind { handNothing, handFile, handText };
struct handed {
    handkind kind;
    std::string text;  // handFile: the file's path; handText: the text (UTF-8)
};
handed nexthanded();
// The bytes of the plain file at path (UTF-8), at most limit + 1 of them: enough to tell a file
// that is too long. False when it cannot be read.
bool readfile(const std::string& path, std::size_t limit, std::string& bytes);
// Argument n of the command line in UTF-8 (on Windows read anew from the system's own wide
// command line: the C library's argv there is in the code page, which loses other characters).
std::string commandarg(int argc, char** argv, int n);
// The game on show as a person sends it (UTF-8), empty while there is none: Ctrl+C puts it on the
// system's clipboard, and in a browser the page's share button sends it too.
void showngame(const std::string& text);
