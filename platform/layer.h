// What the layer's own files share: the picture the window shows, the drawing target, the
// keyboard's highlight. Not for the screens.
#pragma once
#include <SDL.h>

#include <cstdarg>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/system.h"

struct image {
    // ARGB8888. The picture keeps the surfaces it copied: drawing on an image whose surface it
    // owned gives the image a surface of its own first (writable), so what the picture copied
    // stays as it was, and the same surface is always the same pixels.
    std::shared_ptr<SDL_Surface> s;
    // The same picture drawn at finer times the size, from a file beside it, for an enlarged view;
    // dropped when anything is drawn on the image.
    std::shared_ptr<SDL_Surface> fine;
};

namespace layer {
extern image screen;   // the window's drawing: the picture at its own size
extern image* target;  // where drawing goes

SDL_Surface* blank(int w, int h);  // opaque black
std::shared_ptr<SDL_Surface> owned(SDL_Surface* s);  // freed with its last holder
// The surface of an image about to be drawn on, its own and without its finer drawing.
SDL_Surface* writable(image* img);
// printf's formatting into a string of any length, for rectprintf and say.
std::string vformat(const char* format, va_list args);
// A text in a face of the screens, wrapped to w pixels, on a picture of its own as wide as its
// widest line: for what is drawn outside the screens. Null when no font draws the face.
SDL_Surface* textpicture(const std::string& face, int height, const std::string& text, int w, color_t ink,
                         color_t paper);

// The picture (picture.cpp): what the window shows, kept as the drawing operations on the screen
// that still show, each with what it draws and how to draw it at any size. From it come the
// drawing at its own size (screen), the view at the size of the window's pixels, whether the
// picture changed since the window last showed it and where.
//
// What an operation draws: the same over the same area draws the same pixels.
struct drawnOp {
    const void* source = nullptr;  // the surface copied, or null
    int64_t value = 0;             // where the surface's corner lies, or a colour filled
    std::string text;              // a text's face, size, colour, mode, place and lines
    bool operator==(const drawnOp&) const = default;
};
// Draws an operation on the picture at some size, at the place given in that size's pixels.
using painter = std::function<void(SDL_Surface* to, const SDL_Rect& at)>;
// Whether the latest word on exactly this area of the screen is this: then drawing it again
// changes nothing, and the player screens' redraw of the whole board at every frame costs a
// look-up per tile.
bool shows(const SDL_Rect& area, const drawnOp& key);
// Adds an operation on the screen: drawn at once on the drawing and the view, and again whenever
// the view changes size. Opaque operations hide what lay under them.
void paint(const SDL_Rect& area, bool opaque, drawnOp key, painter draw);
// The part of the screen drawn on since the window last showed the picture; empty when nothing.
SDL_Rect unshown();
void showing();  // the window shows the picture as it now is
// A new screen of w × h: black, nothing drawn, no view until the next fitView.
void newpicture(int w, int h);
// The screen at the size of the window's pixels, or null where they are the same.
extern SDL_Surface* view;
SDL_Rect toView(const SDL_Rect& area);  // an area of the screen in pixels of the view
SDL_Rect onto(const SDL_Rect& area, const SDL_Surface* to);  // ... in pixels of any size's surface
double viewScale();
// Gives the view the largest size of the screen's shape that w × h pixels hold (none when that is
// the screen's own size); true when the picture to show changed size.
bool fitView(int w, int h);
// A picture file "image/0.jpg" may have "image/0@4x.jpg" beside it, drawn at this many times its
// size: an enlarged view scales that one, so the thin lines of a tile stay sharp.
constexpr int finer = 4;

// Whether the player asked for speech (speechWanted), for the systems that speak only then.
bool speechAsked();

// Puts a message in the screens' mouse queue (window.cpp).
void queuemsg(const mouse_msg& m);
// The game's window; null before the first screen (window.cpp).
SDL_Window* gameWindow();

// The keyboard (keys.cpp). A key event on the current screen; the mouse has moved, which hides
// the highlight; a new screen, whose places are not known yet; whether a key has been pressed
// since the mouse last moved.
void keyevent(const SDL_KeyboardEvent& e);
void mousemoved();
void forgetstops();
bool keyboard();
// Where the highlight is, in pixels of the screen; empty while it is hidden. The window draws it
// over the picture it shows; it is never part of the picture.
SDL_Rect highlighted();

// Something handed to the game from outside (handed.cpp), for nexthanded; Ctrl+C, which copies
// the game on show.
void handover(handkind kind, std::string text);
void copyshown();

// Says what the frame had to say, once, at its end; a new screen forgets what the one before
// had to say (speech.cpp).
void sayframe();
void newscreen();

extern bool running;  // what is_run() says

// A text as rectprintf drew it.
struct drawntext {
    int x, y, w, h;
    color_t color;
    int height;
    std::string face;                // UTF-8
    std::string text;                // UTF-8, after formatting
    std::string family;              // the font that drew it; empty when none was found
    std::vector<std::string> lines;  // the text as wrapped to the rectangle's width
};

// Where the tests' probe (platform/probe.cpp, linked into the tests only) sees what the layer
// does and runs its frames; null in the game, where every frame is paced by the clock.
struct watcher {
    // In place of a frame's wait, with whether the screen is idle; false when the test leaves
    // the frame to the clock after all.
    bool (*wait)(bool idle);
    void (*frame)();  // at the end of every frame, after the window's events
    void (*presented)(SDL_Renderer* renderer);  // the window's picture shown
    void (*captioned)(const std::string& text);  // UTF-8
    void (*printed)(const drawntext& text);  // a text rectprintf drew
    void (*spoke)(const std::string& words);  // UTF-8, as given to the system's speech
    // A message box's text (UTF-8); true when the test takes it in place of a box that would wait
    // for a person.
    bool (*noticed)(const std::string& text);
    void (*passed)(const std::string& words) = nullptr;  // spoke's words, when they are passing
};
extern const watcher* watch;
}  // namespace layer
