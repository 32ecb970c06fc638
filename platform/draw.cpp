// Images and pixels: the window's drawing and the tiles and pictures copied onto it.
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "platform/layer.h"
#include "platform/system.h"

image layer::screen{nullptr, 0, {}, 0, {}};
std::unordered_map<uint64_t, layer::stamp> layer::stamps;
image* layer::target = &layer::screen;
bool layer::changed = false;
SDL_Rect layer::dirty{};

namespace {
color_t fillcolor = WHITE;

constexpr uint32_t opaque(color_t c) { return 0xFF000000u | (c & 0xFFFFFFu); }

uint32_t* pixel(SDL_Surface* s, int x, int y)
{
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch) + x;
}

bool inside(const SDL_Surface* s, int x, int y) { return s && x >= 0 && y >= 0 && x < s->w && y < s->h; }
}  // namespace

SDL_Surface* layer::blank(int w, int h)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        std::fprintf(stderr, "gomoku: no memory for a %d x %d image: %s\n", w, h, SDL_GetError());
        std::exit(1);
    }
    SDL_FillRect(s, nullptr, opaque(BLACK));
    return s;
}

namespace {
uint64_t versions;
}

void layer::drawn(image* img, const SDL_Rect& area)
{
    img->version = ++versions;
    if (img != &screen) {
        img->fine.reset();
        return;
    }
    if (SDL_RectEmpty(&dirty))
        dirty = area;
    else
        SDL_UnionRect(&dirty, &area, &dirty);
    std::erase_if(stamps, [&](const auto& entry) {
        const SDL_Rect tile{int(entry.first >> 32), int(int32_t(entry.first)), entry.second.img->s->w,
                            entry.second.img->s->h};
        return SDL_HasIntersection(&tile, &area);
    });
}

image* newimage(int w, int h) { return new image{layer::blank(w > 0 ? w : 1, h > 0 ? h : 1), ++versions, {}, 0, {}}; }

void delimage(image* img)
{
    if (!img || img == &layer::screen)
        return;
    if (layer::target == img)
        layer::target = &layer::screen;
    std::erase_if(layer::stamps, [&](const auto& entry) { return entry.second.img == img; });
    SDL_FreeSurface(img->s);
    delete img;
}

namespace {
// The game's pictures are JPEG files (PNG where one needs an alpha): only those two readers are
// asked for, which keeps the readers of every other format out of the browser's download.
SDL_Surface* readpicture(const char* file)
{
    SDL_RWops* rw = SDL_RWFromFile(file, "rb");
    if (!rw)
        return nullptr;
    SDL_Surface* s = nullptr;
    if (IMG_isJPG(rw))
        s = IMG_LoadJPG_RW(rw);
    else if (IMG_isPNG(rw))
        s = IMG_LoadPNG_RW(rw);
    else
        SDL_SetError("not a JPEG or PNG picture");
    SDL_RWclose(rw);
    return s;
}

// The picture's finer drawing, when a file beside it holds one of just the right size.
std::shared_ptr<SDL_Surface> finedrawing(const std::string& path, const SDL_Surface* picture)
{
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos)
        return {};
    std::string file = layer::gamefile((path.substr(0, dot) + "@" + std::to_string(layer::finer) + "x" + path.substr(dot)).c_str());
    SDL_Surface* loaded = file.empty() ? nullptr : readpicture(file.c_str());
    SDL_Surface* s = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(loaded);
    if (s && (s->w != picture->w * layer::finer || s->h != picture->h * layer::finer)) {
        SDL_FreeSurface(s);
        s = nullptr;
    }
    return s ? std::shared_ptr<SDL_Surface>(s, SDL_FreeSurface) : nullptr;
}
}  // namespace

bool getimage(image* img, const char* path, int, int)
{
    std::string file = layer::gamefile(path);
    SDL_Surface* loaded = nullptr;
    if (!file.empty())
        loaded = readpicture(file.c_str());
    else
        SDL_SetError("missing, or not a plain file");
    SDL_Surface* s = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(loaded);
    if (!s) {
        // The pictures are read at every screen switch: one line per file is enough.
        static std::set<std::filesystem::path> told;
        std::error_code error;
        if (told.insert(std::filesystem::absolute(path, error)).second)
            std::fprintf(stderr, "gomoku: cannot read %s: %s\n", path, IMG_GetError());
        return false;
    }
    SDL_FreeSurface(img->s);
    img->s = s;
    layer::drawn(img, {0, 0, s->w, s->h});
    layer::pixelsChanged(img);
    img->fine = finedrawing(path, s);
    return true;
}

// The player screens copy all 225 tiles every frame; writing only rows that differ keeps an idle
// board from counting as a change, so the window is not shown again for nothing.
void putimage(int x, int y, const image* img, unsigned)
{
    SDL_Surface* dst = layer::target->s;
    if (!img || !dst)
        return;
    const bool onScreen = layer::target == &layer::screen;
    if (onScreen) {
        auto known = layer::stamps.find(layer::stampkey(x, y));
        if (known != layer::stamps.end() && known->second.img == img && known->second.version == img->version)
            return;
    }
    SDL_Surface* src = img->s;
    SDL_Rect area{0, 0, dst->w, dst->h}, placed{x, y, src->w, src->h}, clip;
    if (!SDL_IntersectRect(&area, &placed, &clip))
        return;
    size_t bytes = size_t(clip.w) * 4;
    for (int row = clip.y; row < clip.y + clip.h; ++row) {
        const uint32_t* from = pixel(src, clip.x - x, row - y);
        uint32_t* to = pixel(dst, clip.x, row);
        if (std::memcmp(from, to, bytes) != 0) {
            std::memmove(to, from, bytes);
            layer::pixelsChanged(layer::target);
        }
    }
    layer::drawn(layer::target, clip);
    if (!onScreen)
        return;
    layer::stamps[layer::stampkey(x, y)] = {img, img->version};
    const SDL_Rect part{clip.x - x, clip.y - y, clip.w, clip.h};
    layer::paint(clip, true, {}, [part, frozen = layer::frozen(img), fine = img->fine](SDL_Surface* view, const SDL_Rect& at) {
        SDL_Rect to = at;
        if (fine && to.w > part.w) {
            constexpr int k = layer::finer;
            SDL_Rect from{part.x * k, part.y * k, part.w * k, part.h * k};
            SDL_SoftStretchLinear(fine.get(), &from, view, &to);
        } else {
            SDL_SoftStretchLinear(frozen.get(), &part, view, &to);
        }
    });
}

void settarget(image* img) { layer::target = img ? img : &layer::screen; }
int getwidth(const image* img) { return img && img->s ? img->s->w : 0; }
int getheight(const image* img) { return img && img->s ? img->s->h : 0; }

void putpixel(int x, int y, color_t c)
{
    SDL_Surface* s = layer::target->s;
    if (!inside(s, x, y) || *pixel(s, x, y) == opaque(c))
        return;
    layer::drawn(layer::target, {x, y, 1, 1});
    *pixel(s, x, y) = opaque(c);
    layer::pixelsChanged(layer::target);
    if (layer::target == &layer::screen)
        layer::paint({x, y, 1, 1}, true, {}, [c](SDL_Surface* view, const SDL_Rect& at) { SDL_FillRect(view, &at, opaque(c)); });
}

color_t getpixel(int x, int y, const image* img)
{
    SDL_Surface* s = (img ? img : layer::target)->s;
    return inside(s, x, y) ? *pixel(s, x, y) & 0xFFFFFF : 0;
}

bool saveimage(const image* img, const char* path)
{
    size_t n = std::strlen(path);
    bool png = n >= 4 && SDL_strcasecmp(path + n - 4, ".png") == 0;
    return (png ? IMG_SavePNG(img->s, path) : IMG_SaveJPG(img->s, path, 95)) == 0;
}

void setfillcolor(color_t c) { fillcolor = c; }

void bar(int left, int top, int right, int bottom)
{
    SDL_Surface* s = layer::target->s;
    if (!s)
        return;
    SDL_Rect area{0, 0, s->w, s->h}, wanted{left, top, right - left, bottom - top}, clip;
    if (!SDL_IntersectRect(&area, &wanted, &clip))
        return;
    uint32_t c = opaque(fillcolor);
    layer::drawn(layer::target, clip);
    for (int y = clip.y; y < clip.y + clip.h; ++y)
        for (uint32_t *p = pixel(s, clip.x, y), *end = p + clip.w; p != end; ++p)
            if (*p != c) {
                *p = c;
                layer::pixelsChanged(layer::target);
            }
    if (layer::target == &layer::screen)
        layer::paint(clip, true, {}, [c](SDL_Surface* view, const SDL_Rect& at) { SDL_FillRect(view, &at, c); });
}
