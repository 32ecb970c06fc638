// The keyboard: the places a screen's keys reach, the highlight over the one they are on, and
// the keys that choose, which reach the screen as the press and release a click there would be.
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/layer.h"
#include "platform/system.h"

namespace {
struct stop {
    keystop at;
    int col, row;  // a grid's cursor
};
std::vector<stop> stops;
int current;
int escape = -1;
bool lit;  // a key has been pressed since the mouse last moved
bool edge;  // the last arrow met a grid's edge, and the screen has not asked since

// Each key that pressed, and where: its release goes to the same pixel.
struct held {
    SDL_Keycode key;
    int x, y;
};
std::vector<held> pressed;
std::vector<keycommand> commands;

SDL_Rect cell(const stop& s)
{
    const keystop& k = s.at;
    const int w = (k.right - k.left + 1) / k.cols, h = (k.bottom - k.top + 1) / k.rows;
    return {k.left + s.col * w, k.top + s.row * h, w, h};
}

SDL_Rect highlight()
{
    if (!lit || stops.empty())
        return {};
    return cell(stops[current]);
}

// Tab leaves the game from the last place where the game shares a page (system.h), once the
// keyboard shows where it is.
void leaveOnTab() { layer::tabLeaves(lit && !stops.empty() && current == int(stops.size()) - 1); }

// A button is pressed in its middle, a grid at the middle of its cursor's cell, as a click would.
void press(SDL_Keycode key, const stop& s)
{
    const SDL_Rect r = cell(s);
    const held h{key, r.x + r.w / 2, r.y + r.h / 2};
    std::erase_if(pressed, [&](const held& p) { return p.key == key; });  // its release was lost
    pressed.push_back(h);
    layer::queuemsg({h.x, h.y, mouse_msg_down, mouse_flag_left, 0});
}

void release(SDL_Keycode key)
{
    auto h = std::find_if(pressed.begin(), pressed.end(), [&](const held& p) { return p.key == key; });
    if (h == pressed.end())
        return;
    layer::queuemsg({h->x, h->y, mouse_msg_up, mouse_flag_left, 0});
    pressed.erase(h);
}

int gridstop()
{
    for (int i = 0; i < int(stops.size()); ++i)
        if (stops[i].at.cols * stops[i].at.rows > 1)
            return i;
    return -1;
}

// An arrow walks a grid's cells, stopping at its edges; from a button it goes back to the grid,
// and on a screen without one it goes from button to button as Tab does.
void arrow(int dx, int dy)
{
    stop& s = stops[current];
    if (s.at.cols * s.at.rows > 1) {
        const int col = std::clamp(s.col + dx, 0, s.at.cols - 1), row = std::clamp(s.row + dy, 0, s.at.rows - 1);
        edge = col == s.col && row == s.row;
        s.col = col;
        s.row = row;
    } else if (int grid = gridstop(); grid >= 0) {
        current = grid;
    } else {
        const int n = int(stops.size());
        current = (current + (dx + dy > 0 ? 1 : n - 1)) % n;
    }
}

// The command a key press is, if it is one: key 0 when not.
keycommand command(const SDL_KeyboardEvent& e)
{
    const SDL_Keycode key = e.keysym.sym;
    const Uint16 mod = e.keysym.mod;
    keycommand c{0, bool(mod & KMOD_CTRL), bool(mod & KMOD_ALT), bool(mod & KMOD_SHIFT)};
    if (mod & KMOD_GUI)
        return c;
    if (key >= SDLK_F1 && key <= SDLK_F12 && !c.alt)
        c.key = key_f1 + int(key - SDLK_F1);
    else if (key == SDLK_APPLICATION || key == SDLK_MENU)
        c.key = key_menu;
    else if (key >= SDLK_a && key <= SDLK_z && (c.ctrl || c.alt))
        c.key = int('a' + (key - SDLK_a));
    return c;
}

bool arrowkey(SDL_Keycode key, int& dx, int& dy)
{
    dx = key == SDLK_RIGHT ? 1 : key == SDLK_LEFT ? -1 : 0;
    dy = key == SDLK_DOWN ? 1 : key == SDLK_UP ? -1 : 0;
    return dx != 0 || dy != 0;
}
}  // namespace

void keystops(const keystop* list, int n, int first, int esc)
{
    stops.clear();
    for (int i = 0; i < n; ++i)
        stops.push_back({list[i], list[i].cols / 2, list[i].rows / 2});
    current = std::clamp(first, 0, std::max(n - 1, 0));
    escape = esc < n ? esc : -1;
    leaveOnTab();
}

bool keyedge() { return std::exchange(edge, false); }

keyplace keyfocus()
{
    if (!lit || stops.empty())
        return {-1, 0, 0};
    return {current, stops[current].col, stops[current].row};
}

// A held key repeats: only its first press counts, and the press stays held, as a held button's
// does, until the key is let go. The first key after the mouse only shows where the keyboard is,
// so that no key acts on a place the person has not seen; Esc has a place of its own and acts.
void layer::keyevent(const SDL_KeyboardEvent& e)
{
    const SDL_Keycode key = e.keysym.sym;
    if (e.type == SDL_KEYUP) {
        release(key);
        return;
    }
    // Ctrl+C and Ctrl+V carry a game out and in, on every screen.
    if (!e.repeat && (e.keysym.mod & KMOD_CTRL) && !(e.keysym.mod & (KMOD_ALT | KMOD_GUI)) &&
        (key == SDLK_c || key == SDLK_v)) {
        if (key == SDLK_c) {
            copyshown();
        } else if (char* text = SDL_GetClipboardText()) {
            handover(handText, text);
            SDL_free(text);
        }
        return;
    }
    if (const keycommand c = command(e); c.key != 0) {
        if (!e.repeat)
            commands.push_back(c);
        return;
    }
    // Alt+Tab and the like belong to the system.
    if (e.repeat || stops.empty() || (e.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)))
        return;
    const bool choose = key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_SPACE;
    int dx, dy;
    if (key == SDLK_ESCAPE) {
        if (escape >= 0)
            press(key, stops[escape]);
        lit = true;
    } else if (!choose && key != SDLK_TAB && !arrowkey(key, dx, dy)) {
        return;
    } else if (!lit) {
        lit = true;
    } else if (choose) {
        press(key, stops[current]);
    } else if (key == SDLK_TAB) {
        const int n = int(stops.size());
        current = (current + (e.keysym.mod & KMOD_SHIFT ? n - 1 : 1)) % n;
    } else {
        arrow(dx, dy);
    }
    leaveOnTab();
}

void layer::mousemoved()
{
    lit = false;
    leaveOnTab();
}

keycommand nextcommand()
{
    if (commands.empty())
        return {0, false, false, false};
    const keycommand c = commands.front();
    commands.erase(commands.begin());
    return c;
}

void layer::forgetstops()
{
    stops.clear();
    edge = false;
    commands.clear();
    layer::tabLeaves(false);
}

bool layer::keyboard() { return lit; }

SDL_Rect layer::highlighted() { return highlight(); }
