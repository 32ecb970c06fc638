// The drawing at the size of the window's own pixels: an enlarged window, a browser page on a
// dense screen or Windows at 200 % show text and edges drawn at that size, not a small picture
// stretched. Every operation on the screen is kept as a way to draw it again at any size, and the
// operations that a later opaque one covers are dropped, so the list stays as long as the screen
// has distinct parts.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/layer.h"

SDL_Surface* layer::view;

namespace {
struct paintop {
    SDL_Rect area;  // in pixels of the drawing
    bool opaque;
    std::string key;  // the same key over the same area draws the same thing
    layer::painter draw;
};
std::vector<paintop> ops;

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

int along(int v, int from, int to) { return int((int64_t(v) * to + from / 2) / from); }
}  // namespace

SDL_Rect layer::toView(const SDL_Rect& r)
{
    const SDL_Surface* s = screen.s;
    int x0 = along(r.x, s->w, view->w), y0 = along(r.y, s->h, view->h);
    return {x0, y0, along(r.x + r.w, s->w, view->w) - x0, along(r.y + r.h, s->h, view->h) - y0};
}

double layer::viewScale() { return view ? double(view->h) / screen.s->h : 1; }

void layer::paint(const SDL_Rect& area, bool opaque, std::string key, painter draw)
{
    std::erase_if(ops, [&](paintop& o) {
        if (!opaque)
            return !key.empty() && o.key == key && SDL_RectEquals(&o.area, &area);
        if (!o.opaque)
            o.area = uncovered(o.area, area);  // drawn again, the text is clipped to what shows
        return covers(area, o.area) || SDL_RectEmpty(&o.area);
    });
    if (view)
        draw(view, toView(area));
    ops.push_back({area, opaque, std::move(key), std::move(draw)});
}

void layer::clearView()
{
    ops.clear();
    SDL_FreeSurface(view);
    view = nullptr;
}

bool layer::fitView(int w, int h)
{
    const SDL_Surface* s = screen.s;
    double scale = std::min(double(w) / s->w, double(h) / s->h);
    int vw = std::max(1, int(s->w * scale + 1e-6)), vh = std::max(1, int(s->h * scale + 1e-6));
    if (view ? view->w == vw && view->h == vh : vw == s->w && vh == s->h)
        return false;
    SDL_FreeSurface(view);
    view = nullptr;
    if (vw == s->w && vh == s->h)
        return true;
    view = blank(vw, vh);
    for (const paintop& o : ops)
        o.draw(view, toView(o.area));
    return true;
}

std::shared_ptr<SDL_Surface> layer::frozen(const image* img)
{
    if (!img->frozen || img->frozenVersion != img->version) {
        img->frozen.reset(SDL_DuplicateSurface(img->s), SDL_FreeSurface);
        img->frozenVersion = img->version;
    }
    return img->frozen;
}
