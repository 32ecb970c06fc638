// The picture the window shows, kept as the drawing operations that still show on the screen,
// each with what it draws and how to draw it again at any size: an enlarged window, a browser
// page on a dense screen or Windows at 200 % show text and edges drawn at that size, not a small
// picture stretched. An operation that a later opaque one covers is dropped, so the list stays as
// long as the screen has distinct parts; drawing again what the screen shows there already is no
// change at all, so an idle board redrawn at every frame is never shown again.
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/layer.h"

image layer::screen;
SDL_Surface* layer::view;

namespace {
struct mark {
    SDL_Rect area;  // in pixels of the drawing
    bool opaque;
    layer::drawnOp key;
    layer::painter draw;
    bool under = false;  // a later operation overlaps it (or did, before that one went)
    bool gone = false;   // covered, or clipped to nothing
};
std::vector<mark> marks;
size_t gone;
// The latest mark on each area, by the area: where drawing the same again is looked up.
std::unordered_map<uint64_t, size_t> latest;
SDL_Rect since;  // the part drawn on since the window last showed the picture

uint64_t areakey(const SDL_Rect& r)
{
    return uint64_t(uint16_t(r.x)) << 48 | uint64_t(uint16_t(r.y)) << 32 | uint64_t(uint16_t(r.w)) << 16 | uint16_t(r.h);
}

bool meet(const SDL_Rect& a, const SDL_Rect& b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool covers(const SDL_Rect& outer, const SDL_Rect& inner)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// What of a text's area an opaque operation leaves uncovered, when that is a rectangle: a stone's
// number spans two tiles, and the two tiles put over it again cover it between them.
SDL_Rect uncovered(SDL_Rect a, const SDL_Rect& c)
{
    if (c.y <= a.y && c.y + c.h >= a.y + a.h) {
        if (c.x <= a.x && c.x + c.w > a.x) {
            a.w -= c.x + c.w - a.x;
            a.x = c.x + c.w;
        } else if (c.x < a.x + a.w && c.x + c.w >= a.x + a.w) {
            a.w = c.x - a.x;
        }
    } else if (c.x <= a.x && c.x + c.w >= a.x + a.w) {
        if (c.y <= a.y && c.y + c.h > a.y) {
            a.h -= c.y + c.h - a.y;
            a.y = c.y + c.h;
        } else if (c.y < a.y + a.h && c.y + c.h >= a.y + a.h) {
            a.h = c.y - a.y;
        }
    }
    return a;
}

void compact()
{
    std::erase_if(marks, [](const mark& m) { return m.gone; });
    gone = 0;
    latest.clear();
    for (size_t i = 0; i < marks.size(); ++i)
        latest[areakey(marks[i].area)] = i;
}

int along(int v, int from, int to) { return int((int64_t(v) * to + from / 2) / from); }
}  // namespace

SDL_Rect layer::onto(const SDL_Rect& r, const SDL_Surface* to)
{
    const SDL_Surface* s = screen.s.get();
    int x0 = along(r.x, s->w, to->w), y0 = along(r.y, s->h, to->h);
    return {x0, y0, along(r.x + r.w, s->w, to->w) - x0, along(r.y + r.h, s->h, to->h) - y0};
}

SDL_Rect layer::toView(const SDL_Rect& r) { return onto(r, view); }

double layer::viewScale() { return view ? double(view->h) / screen.s->h : 1; }

bool layer::shows(const SDL_Rect& area, const drawnOp& key)
{
    auto at = latest.find(areakey(area));
    if (at == latest.end())
        return false;
    const mark& m = marks[at->second];
    return !m.gone && !m.under && SDL_RectEquals(&m.area, &area) && m.key == key;
}

void layer::paint(const SDL_Rect& area, bool opaque, drawnOp key, painter draw)
{
    if (shows(area, key))
        return;
    for (mark& m : marks) {
        if (m.gone || !meet(m.area, area))
            continue;
        m.under = true;
        if (!opaque)
            continue;
        if (!m.opaque)
            m.area = uncovered(m.area, area);  // drawn again, the text is clipped to what shows
        if (covers(area, m.area) || SDL_RectEmpty(&m.area)) {
            m.gone = true;
            ++gone;
        }
    }
    draw(screen.s.get(), area);
    if (view)
        draw(view, toView(area));
    if (SDL_RectEmpty(&since))
        since = area;
    else
        SDL_UnionRect(&since, &area, &since);
    latest[areakey(area)] = marks.size();
    marks.push_back({area, opaque, std::move(key), std::move(draw)});
    if (gone > 64 && gone * 2 > marks.size())
        compact();
}

SDL_Rect layer::unshown() { return since; }
void layer::showing() { since = {}; }

void layer::newpicture(int w, int h)
{
    marks.clear();
    latest.clear();
    gone = 0;
    since = {};
    screen.s = owned(blank(w, h));
    SDL_FreeSurface(view);
    view = nullptr;
}

bool layer::fitView(int w, int h)
{
    const SDL_Surface* s = screen.s.get();
    double scale = std::min(double(w) / s->w, double(h) / s->h);
    int vw = std::max(1, int(s->w * scale + 1e-6)), vh = std::max(1, int(s->h * scale + 1e-6));
    if (view ? view->w == vw && view->h == vh : vw == s->w && vh == s->h)
        return false;
    SDL_FreeSurface(view);
    view = nullptr;
    if (vw == s->w && vh == s->h)
        return true;
    view = blank(vw, vh);
    for (const mark& m : marks)
        if (!m.gone)
            m.draw(view, toView(m.area));
    return true;
}
