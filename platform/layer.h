// What the layer's own files share: the window's drawing, the drawing target and whether the
// drawing differs from what the window shows. Not for the screens.
#pragma once
#include <SDL.h>

#include <cstdarg>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/keeping.h"
#include "platform/platform.h"

struct image {
    SDL_Surface* s;         // ARGB8888
    uint64_t version = 0;  // new with every change, and never the same for two images
    mutable std::shared_ptr<SDL_Surface> frozen;  // a copy as it was at frozenVersion, for the view
    mutable uint64_t frozenVersion = 0;
    // The same picture drawn at finer times the size, from a file beside it, for an enlarged view;
    // dropped when anything is drawn on the image.
    std::shared_ptr<SDL_Surface> fine;
};

namespace layer {
extern image screen;   // the window's drawing
extern image* target;  // where drawing goes
extern bool changed;   // something drawn on the screen since it was last shown
extern SDL_Rect dirty;  // where the screen may have been drawn on since it was last shown

SDL_Surface* blank(int w, int h);  // opaque black

// Tiles known to lie on the screen as they were put there, by top-left pixel: putting the same
// tile there again changes nothing, so the player screens' redraw of the whole board at every
// frame costs a look-up per tile instead of a comparison of its pixels.
struct stamp {
    const image* img;
    uint64_t version;
};
extern std::unordered_map<uint64_t, stamp> stamps;
inline uint64_t stampkey(int x, int y) { return uint64_t(uint32_t(x)) << 32 | uint32_t(y); }
// Every drawing operation says where it may have changed an image: the image gets a new version
// and, on the screen, the tiles known there are forgotten.
void drawn(image* img, const SDL_Rect& area);
inline void pixelsChanged(const image* img)
{
    if (img == &screen)
        changed = true;
}
// printf's formatting into a string of any length, for rectprintf and say.
std::string vformat(const char* format, va_list args);
// A text in a face of the screens, wrapped to w pixels, on a picture of its own as wide as its
// widest line: for what is drawn outside the screens. Null when no font draws the face.
SDL_Surface* textpicture(const std::string& face, int height, const std::string& text, int w, color_t ink,
                         color_t paper);

// The screen at the size of the window's pixels (view.cpp), or null where they are the same.
extern SDL_Surface* view;
// Draws one operation on the view, at the place given in its pixels.
using painter = std::function<void(SDL_Surface* view, const SDL_Rect& at)>;
// Every drawing operation on the screen says how to draw it again: at once on the view, and
// anew whenever the view changes size. Opaque operations hide what lay under them.
void paint(const SDL_Rect& area, bool opaque, std::string key, painter draw);
SDL_Rect toView(const SDL_Rect& area);  // an area of the screen in pixels of the view
double viewScale();
void clearView();  // a new screen: nothing drawn, no view until the next fitView
// Gives the view the largest size of the screen's shape that w × h pixels hold (none when that is
// the screen's own size); true when the picture to show changed size.
bool fitView(int w, int h);
// The image as it is now, kept for the view however the image changes later.
std::shared_ptr<SDL_Surface> frozen(const image* img);
// A picture file "image/0.jpg" may have "image/0@4x.jpg" beside it, drawn at this many times its
// size: an enlarged view scales that one, so the thin lines of a tile stay sharp.
constexpr int finer = 4;

// Puts a message in the screens' mouse queue (window.cpp).
void queuemsg(const mouse_msg& m);

// The keyboard (keys.cpp). A key event on the current screen; the mouse has moved, which hides
// the highlight; a new screen, whose places are not known yet; whether a key has been pressed
// since the mouse last moved.
void keyevent(const SDL_KeyboardEvent& e);
void mousemoved();
void forgetstops();
bool keyboard();
// The highlight is painted into the drawing only for as long as the picture is made from it.
void markon();
void markoff();

// Something handed to the game from outside (handed.cpp), for takehanded; Ctrl+C, which copies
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
};
extern const watcher* watch;
}  // namespace layer
