// The window: opening and re-sizing it, showing the drawing, frame pacing, the mouse queue, the
// keyboard's events and the window's close button.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>

#include "platform/layer.h"
#include "platform/system.h"

namespace {
SDL_Window* window;
SDL_Renderer* renderer;
SDL_Texture* texture;
int texw, texh;  // the size of the picture the window shows
int initmode;
bool exposed;      // the window lost its contents and must be shown again though nothing changed
bool fresh;        // the texture holds nothing of the picture yet
SDL_Rect marking;  // where the keyboard's highlight was last shown, empty when nowhere
std::deque<mouse_msg> queue;
bool pressTaken;      // this frame has handed out a press
bool taken;           // a message has been handed out since the last frame
mouse_msg lastTaken;  // the last message handed out
int quietFrames;      // frames in a row that changed nothing
bool awake;           // the screen waits on its own thread this frame: stayawake()
mouse_msg pointer{};  // where the mouse was last seen, for the wheel
bool hovered;         // the pointer is over the window
std::chrono::steady_clock::time_point deadline;

// A finger's press is held back until it is known to be no long press: it lifts (a tap: the
// press and its release), or it moves away (a press held, as a held button is). Held still for
// longMs it is the right button's press, which opens a game screen's menu, and places no stone.
constexpr Uint32 longMs = 500;
constexpr int slop = 6;  // pixels of the drawing a finger may wander and still be held still
enum { noFinger, fingerWaits, fingerPressed, fingerLong } finger;
SDL_Point fingerAt;
Uint32 fingerSince;

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "gomoku: %s: %s\n", what, SDL_GetError());
    std::exit(1);
}

// The renderer maps the mouse's positions to pixels of the picture shown (its logical size) as
// each event arrives; these are the drawing's own or its view's, and become the drawing's here,
// at once, by the same picture.
int todrawing(void*, SDL_Event* e)
{
    if (!layer::view || !layer::screen.s)
        return 1;
    const SDL_Surface* s = layer::screen.s.get();
    const Uint32 game = SDL_GetWindowID(window);  // a message box's window keeps its own pixels
    auto along = [](Sint32& v, int from, int to) { v = v < 0 ? -1 : Sint32(int64_t(v) * to / from); };
    if ((e->type == SDL_MOUSEBUTTONDOWN || e->type == SDL_MOUSEBUTTONUP) && e->button.windowID == game) {
        along(e->button.x, layer::view->w, s->w);
        along(e->button.y, layer::view->h, s->h);
    } else if (e->type == SDL_MOUSEMOTION && e->motion.windowID == game) {
        along(e->motion.x, layer::view->w, s->w);
        along(e->motion.y, layer::view->h, s->h);
    }
    return 1;
}

// The video first: the display's scale, which the first window takes, is known only then.
void startvideo()
{
    layer::prepareWindow();
    SDL_SetMainReady();  // the game has its own main, not SDL's
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");  // the click that raises the window counts
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The game shows one small picture that changes seldom: drawing it in software spares the
    // start of an OpenGL stack, which costs a third of a second before the title appears.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        fail("cannot start the video");
    std::atexit(SDL_Quit);
}

void openwindow(int w, int h)
{
    window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_RESIZABLE);
    if (!window)
        fail("cannot open the window");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer)
        fail("cannot draw in the window");
    SDL_AddEventWatch(todrawing, nullptr);  // after the renderer's own mapping
}

// The picture shown takes the size of the window's pixels: the screen itself, or its view where
// the window is larger (an enlarged window, dense pixels); the renderer maps the mouse to its
// pixels.
void fitpicture()
{
    int ow, oh;
    if (SDL_GetRendererOutputSize(renderer, &ow, &oh) == 0 && layer::fitView(ow, oh))
        fresh = true;
    const SDL_Surface* s = layer::view ? layer::view : layer::screen.s.get();
    if (!texture || s->w != texw || s->h != texh) {
        SDL_DestroyTexture(texture);
        // The drawing is opaque: its ARGB pixels go up as they are into a picture that has no
        // alpha, the window's own format on the usual desktops, so showing it is a plain copy.
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, s->w, s->h);
        if (!texture)
            fail("cannot make the window's picture");
        texw = s->w;
        texh = s->h;
        SDL_RenderSetLogicalSize(renderer, s->w, s->h);
        fresh = true;
    }
}

// The keyboard's highlight, over the picture: two rings inside the place, a red one that shows
// on the wood, the stones and the blue bar, and a white one within it for the black boxes, as
// wide as the view is enlarged.
void drawHighlight()
{
    const SDL_Rect place = layer::highlighted();
    if (SDL_RectEmpty(&place))
        return;
    const SDL_Rect at = layer::view ? layer::toView(place) : place, all{0, 0, texw, texh};
    const int k = std::max(1, int(layer::viewScale() + 0.5));
    auto ring = [&](int inset, int width, Uint8 r, Uint8 g, Uint8 b) {
        const SDL_Rect o{at.x + inset, at.y + inset, at.w - 2 * inset, at.h - 2 * inset};
        const SDL_Rect sides[] = {{o.x, o.y, o.w, width},
                                  {o.x, o.y + o.h - width, o.w, width},
                                  {o.x, o.y, width, o.h},
                                  {o.x + o.w - width, o.y, width, o.h}};
        SDL_SetRenderDrawColor(renderer, r, g, b, 255);
        for (const SDL_Rect& side : sides)
            if (SDL_Rect strip; SDL_IntersectRect(&side, &all, &strip))
                SDL_RenderFillRect(renderer, &strip);
    };
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    ring(0, 2 * k, 0xE8, 0x26, 0x1E);
    ring(2 * k, k, 0xFF, 0xFF, 0xFF);
}

// The texture is the picture at the size shown: only the part drawn on since the last picture
// goes up to it. The window's back buffer holds nothing worth keeping after a present, so every
// picture is the whole texture, on a cleared buffer where it leaves bars, and the highlight
// over it.
void present()
{
    fitpicture();
    const SDL_Surface* s = layer::view ? layer::view : layer::screen.s.get();
    SDL_Rect all{0, 0, s->w, s->h}, part = layer::unshown();
    if (layer::view && !SDL_RectEmpty(&part)) {
        part = layer::toView(part);
        part = {part.x - 1, part.y - 1, part.w + 2, part.h + 2};  // a pixel more for the rounding
    }
    if (fresh)
        part = all;
    if (SDL_IntersectRect(&part, &all, &part))
        SDL_UpdateTexture(texture, &part, static_cast<const uint8_t*>(s->pixels) + part.y * s->pitch + part.x * 4, s->pitch);
    // The bars beside a picture that does not fill the window are black; a picture that fills
    // it leaves nothing of the buffer to clear.
    int ow, oh;
    if (SDL_GetRendererOutputSize(renderer, &ow, &oh) != 0 || ow != texw || oh != texh) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    drawHighlight();
    SDL_RenderPresent(renderer);
    layer::showing();
    marking = layer::highlighted();
    exposed = fresh = false;
    if (layer::watch)
        layer::watch->presented(renderer);
}

void closed()
{
    if (!(initmode & INIT_NOFORCEEXIT))
        std::exit(0);
    layer::running = false;
}

int buttonflag(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return mouse_flag_left;
    case SDL_BUTTON_RIGHT: return mouse_flag_right;
    case SDL_BUTTON_MIDDLE: return mouse_flag_mid;
    default: return 0;
    }
}

void post(SDL_Point at, int msg, int flags, int wheel = 0);

void touchButton(const SDL_MouseButtonEvent& e)
{
    const SDL_Point at{e.x, e.y};
    if (e.type == SDL_MOUSEBUTTONDOWN) {
        finger = fingerWaits;
        fingerAt = at;
        fingerSince = SDL_GetTicks();
        return;
    }
    if (finger == fingerWaits)
        post(fingerAt, mouse_msg_down, mouse_flag_left);
    post(at, mouse_msg_up, finger == fingerLong ? mouse_flag_right : mouse_flag_left);
    finger = noFinger;
}

void touchMoved(const SDL_MouseMotionEvent& e)
{
    if (finger == fingerWaits && (std::abs(e.x - fingerAt.x) > slop || std::abs(e.y - fingerAt.y) > slop)) {
        post(fingerAt, mouse_msg_down, mouse_flag_left);
        finger = fingerPressed;
    }
}

void touchHeld()
{
    if (finger == fingerWaits && SDL_GetTicks() - fingerSince >= longMs) {
        post(fingerAt, mouse_msg_down, mouse_flag_right);
        finger = fingerLong;
    }
}

int heldflags(Uint32 state)
{
    return (state & SDL_BUTTON_LMASK ? mouse_flag_left : 0) | (state & SDL_BUTTON_RMASK ? mouse_flag_right : 0) |
           (state & SDL_BUTTON_MMASK ? mouse_flag_mid : 0);
}

// A position in the bars around an enlarged drawing is no pixel of it.
void post(SDL_Point at, int msg, int flags, int wheel)
{
    const SDL_Surface* s = layer::screen.s.get();
    if (at.x < 0 || at.y < 0 || at.x >= s->w || at.y >= s->h)
        return;
    SDL_Keymod mods = SDL_GetModState();
    flags |= (mods & KMOD_SHIFT ? mouse_flag_shift : 0) | (mods & KMOD_CTRL ? mouse_flag_ctrl : 0);
    queue.push_back(mouse_msg{at.x, at.y, msg, flags, wheel});
}

void handle(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_QUIT: closed(); break;
    // The renderer lost its textures' contents, or the textures themselves.
    case SDL_RENDER_TARGETS_RESET: fresh = exposed = true; break;
    case SDL_RENDER_DEVICE_RESET:
        SDL_DestroyTexture(texture);
        texture = nullptr;
        exposed = true;
        break;
    case SDL_WINDOWEVENT:
        // A window manager that takes the window over after its first picture may show it
        // afresh without its contents.
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED)
            exposed = true;
        if (e.window.event == SDL_WINDOWEVENT_ENTER || e.window.event == SDL_WINDOWEVENT_LEAVE)
            hovered = e.window.event == SDL_WINDOWEVENT_ENTER;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        SDL_Point at{e.button.x, e.button.y};
        pointer.x = at.x;
        pointer.y = at.y;
        if (e.button.which == SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            touchButton(e.button);
        else if (int flag = buttonflag(e.button.button))
            post(at, e.type == SDL_MOUSEBUTTONDOWN ? mouse_msg_down : mouse_msg_up, flag);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: layer::keyevent(e.key); break;
    case SDL_MOUSEMOTION: {
        layer::mousemoved();
        if (e.motion.which == SDL_TOUCH_MOUSEID)
            touchMoved(e.motion);
        SDL_Point at{e.motion.x, e.motion.y};
        pointer.x = at.x;
        pointer.y = at.y;
        post(at, mouse_msg_move, heldflags(e.motion.state));
        break;
    }
    case SDL_DROPFILE:
    case SDL_DROPTEXT:
        if (e.drop.file) {
            layer::handover(e.type == SDL_DROPFILE ? handFile : handText, e.drop.file);
            SDL_free(e.drop.file);
        }
        break;
    case SDL_MOUSEWHEEL: {
        int turn = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        post({pointer.x, pointer.y}, mouse_msg_wheel, heldflags(SDL_GetMouseState(nullptr, nullptr)), turn * 120);
        break;
    }
    }
}

// How much the user has enlarged the drawing; the next screen opens as much enlarged, as far as
// the desktop allows.
double enlargement(int w, int h)
{
    int ww, wh;
    SDL_GetWindowSize(window, &ww, &wh);
    const SDL_Surface* s = layer::screen.s.get();
    double scale = std::min(double(ww) / s->w, double(wh) / s->h);
    SDL_Rect desk;
    if (SDL_GetDisplayUsableBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &desk) == 0)
        scale = std::min({scale, double(desk.w) / w, double(desk.h) / h});
    return std::max(scale, 1.0);
}

// A new drawing in a window re-sized under a pointer that has not moved: the pointer keeps its
// place on the desktop, so it now lies over another pixel of another drawing, and that is a move,
// told as one. A pointer outside the window is no pointer of the drawing and says nothing.
void pointerAfterResize()
{
    if (!hovered)
        return;
    // The window keeps its top-left corner, so the pointer its place in the window; the drawing
    // fills the window's middle at the largest size it holds, as the renderer shows it.
    int x, y, ww, wh;
    Uint32 held = SDL_GetMouseState(&x, &y);
    SDL_GetWindowSize(window, &ww, &wh);
    const SDL_Surface* s = layer::screen.s.get();
    const double scale = std::min(double(ww) / s->w, double(wh) / s->h);
    pointer.x = int(std::floor((x - (ww - s->w * scale) / 2) / scale));
    pointer.y = int(std::floor((y - (wh - s->h * scale) / 2) / scale));
    post({pointer.x, pointer.y}, mouse_msg_move, heldflags(held));
}
}  // namespace

bool layer::running;
const layer::watcher* layer::watch;

void layer::queuemsg(const mouse_msg& m) { queue.push_back(m); }
SDL_Window* layer::gameWindow() { return window; }

void initgraph(int w, int h, int mode)
{
    initmode = mode;
    // The first screen opens at the desktop's scale; the next ones as much enlarged as the last.
    double scale = 1;
    if (window) {
        scale = enlargement(w, h);
    } else {
        startvideo();
        scale = layer::displayScale();
        openwindow(int(w * scale + 0.5), int(h * scale + 0.5));
    }
    layer::sizeWindow(window, int(w * scale + 0.5), int(h * scale + 0.5));  // keeps its place
    layer::newpicture(w, h);
    layer::target = &layer::screen;
    fitpicture();
    exposed = fresh = true;  // a new screen, a new picture: all of it goes up
    layer::running = true;
    pressTaken = false;  // a new screen starts a frame of its own
    lastTaken = {};      // and holds no press: the one that opened it was the last screen's
    layer::forgetstops();
    layer::newscreen();
    pointerAfterResize();
}

void setcaption(const char* text)
{
    if (layer::watch)
        layer::watch->captioned(text);
    if (window)
        layer::setWindowCaption(window, text);
}

void setpagetitle(const char* text)
{
    if (window)
        layer::setPageTitle(window, text);
}

bool is_run() { return layer::running; }

// A frame that has handed out a press hands out nothing more: the screens keep only the last
// message of a frame, and a quick click (a touchpad's tap sends its release at once) would
// otherwise be lost under its own release. The rest waits for the next frame.
bool mousemsg() { return !queue.empty() && !pressTaken; }

mouse_msg getmouse()
{
    mouse_msg m = queue.empty() ? mouse_msg{} : queue.front();
    if (!queue.empty())
        queue.pop_front();
    pressTaken = m.msg == mouse_msg_down;
    taken = true;
    lastTaken = m;
    return m;
}

// A frame changed nothing when it drew nothing, took no message and found none waiting, and the
// last message is no held left press (the game screens act on a held press in every frame).
bool quiet(bool drew)
{
    const bool held = lastTaken.is_left() && lastTaken.is_down();
    return !drew && !taken && !held && !awake && queue.empty() && finger != fingerWaits && layer::running;
}

void stayawake() { awake = true; }

void delay_fps(int n)
{
    layer::sayframe();
    const SDL_Rect drawn = layer::unshown(), mark = layer::highlighted();
    const bool drew = !SDL_RectEmpty(&drawn) || exposed || !SDL_RectEquals(&mark, &marking);
    if (renderer && layer::screen.s && drew)
        present();
    // A few quiet frames in a row, so that a step a screen keeps for the next frame (the
    // machine's answer after the person's stone) still runs before the screen goes to sleep.
    quietFrames = quiet(drew) ? quietFrames + 1 : 0;
    awake = false;
    taken = false;
    using clock = std::chrono::steady_clock;
    auto period = std::chrono::nanoseconds(1'000'000'000 / (n > 0 ? n : 1));
    auto now = clock::now();
    deadline += period;
    const bool idle = window && quietFrames >= 3;
    if (layer::watch && layer::watch->wait(idle)) {
        deadline = now;  // a test runs the frames
    } else if (idle) {
        // Nothing to do until the window hears something: sleep until then, and run the frame
        // after it at once.
        layer::waitEvent(window);
        deadline = clock::now();
    } else {
        if (deadline + period < now)
            deadline = now;  // more than a frame late: start afresh
        layer::waitFrame(deadline);
    }
    SDL_Event e;
    while (window && SDL_PollEvent(&e))
        handle(e);
    touchHeld();
    pressTaken = false;
    if (layer::watch)
        layer::watch->frame();
}
