// Images and pixels: the window's drawing and the tiles and pictures copied onto it.
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>

#include "platform/layer.h"
#include "platform/system.h"

image* layer::target = &layer::screen;

namespace {
color_t fillcolor = WHITE;

constexpr uint32_t opaque(color_t c) { return 0xFF000000u | (c & 0xFFFFFFu); }

uint32_t* pixel(SDL_Surface* s, int x, int y)
{
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch) + x;
}

bool inside(const SDL_Surface* s, int x, int y) { return s && x >= 0 && y >= 0 && x < s->w && y < s->h; }
}  // namespace

namespace {
SDL_Surface* made(SDL_Surface* s, int w, int h)
{
    if (!s) {
        std::fprintf(stderr, "gomoku: no memory for a %d x %d image: %s\n", w, h, SDL_GetError());
        std::exit(1);
    }
    return s;
}
}  // namespace

SDL_Surface* layer::blank(int w, int h)
{
    SDL_Surface* s = made(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), w, h);
    SDL_FillRect(s, nullptr, opaque(BLACK));
    return s;
}

std::shared_ptr<SDL_Surface> layer::owned(SDL_Surface* s) { return {s, SDL_FreeSurface}; }

SDL_Surface* layer::writable(image* img)
{
    if (img->s.use_count() > 1)
        img->s = owned(made(SDL_DuplicateSurface(img->s.get()), img->s->w, img->s->h));
    img->fine.reset();
    return img->s.get();
}

image* newimage(int w, int h) { return new image{layer::owned(layer::blank(w > 0 ? w : 1, h > 0 ? h : 1)), {}}; }

void delimage(image* img)
{
    if (!img || img == &layer::screen)
        return;
    if (layer::target == img)
        layer::target = &layer::screen;
    delete img;  // the picture keeps what it copied from it
}

namespace {
// The sizes of the pictures the game draws: a tile, the title, and each drawn finer. A picture's
// header is read before the picture: a small file may claim a size whose pixels fill the memory.
constexpr int drawnSides[] = {25, 375, 25 * layer::finer, 375 * layer::finer};

Uint32 bigEndian(const Uint8* b, int n)
{
    Uint32 v = 0;
    for (int i = 0; i < n; ++i)
        v = v << 8 | b[i];
    return v;
}

// A PNG's size is in its first chunk; a JPEG's in its frame header, after the segments before it,
// each of which says its length. Walked at most a few hundred segments in.
bool headersize(SDL_RWops* rw, int& w, int& h)
{
    Uint8 b[24];
    if (SDL_RWread(rw, b, 1, 8) != 8)
        return false;
    if (std::memcmp(b, "\x89PNG\r\n\x1a\n", 8) == 0) {
        if (SDL_RWread(rw, b, 1, 16) != 16 || std::memcmp(b + 4, "IHDR", 4) != 0)
            return false;
        w = int(std::min<Uint32>(bigEndian(b + 8, 4), INT32_MAX));
        h = int(std::min<Uint32>(bigEndian(b + 12, 4), INT32_MAX));
        return true;
    }
    if (b[0] != 0xFF || b[1] != 0xD8)
        return false;
    Sint64 at = 2;
    for (int segments = 0; segments < 256; ++segments) {
        if (SDL_RWseek(rw, at, RW_SEEK_SET) < 0 || SDL_RWread(rw, b, 1, 9) != 9 || b[0] != 0xFF)
            return false;
        const Uint8 marker = b[1];
        if (marker == 0xFF) {  // a fill byte before the marker
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            at += 2;
            continue;
        }
        // The frame headers: C0 to CF, but for the tables C4, C8 and CC.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            h = int(bigEndian(b + 5, 2));
            w = int(bigEndian(b + 7, 2));
            return true;
        }
        if (marker == 0xD9 || marker == 0xDA)  // the end, or the scan before any frame
            return false;
        at += 2 + bigEndian(b + 2, 2);
    }
    return false;
}

bool drawnSize(int w, int h)
{
    return w == h && std::find(std::begin(drawnSides), std::end(drawnSides), w) != std::end(drawnSides);
}

// The game's pictures are JPEG files (PNG where one needs an alpha): only those two readers are
// asked for, which keeps the readers of every other format out of the browser's download.
SDL_Surface* readpicture(const char* file)
{
    SDL_RWops* rw = SDL_RWFromFile(file, "rb");
    if (!rw)
        return nullptr;
    SDL_Surface* s = nullptr;
    int w = 0, h = 0;
    const bool sized = headersize(rw, w, h);
    SDL_RWseek(rw, 0, RW_SEEK_SET);
    if (!sized)
        SDL_SetError("not a JPEG or PNG picture");
    else if (!drawnSize(w, h))
        SDL_SetError("a picture of %d x %d, a size the game does not draw", w, h);
    else if (IMG_isJPG(rw))
        s = IMG_LoadJPG_RW(rw);
    else if (IMG_isPNG(rw))
        s = IMG_LoadPNG_RW(rw);
    else
        SDL_SetError("not a JPEG or PNG picture");
    SDL_RWclose(rw);
    if (s && !drawnSize(s->w, s->h)) {  // a second frame header that the first did not say
        SDL_SetError("a picture of %d x %d, a size the game does not draw", s->w, s->h);
        SDL_FreeSurface(s);
        s = nullptr;
    }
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
    img->s = layer::owned(s);
    img->fine = finedrawing(path, s);
    return true;
}

namespace {
void copy(const SDL_Surface* from, const SDL_Rect& part, SDL_Surface* to, int x, int y)
{
    for (int row = 0; row < part.h; ++row)
        std::memmove(pixel(to, x, y + row), pixel(const_cast<SDL_Surface*>(from), part.x, part.y + row), size_t(part.w) * 4);
}
}  // namespace

// On the screen, a tile is drawn unscaled at the drawing's own size and from its finer drawing,
// where it has one, on an enlarged view.
void putimage(int x, int y, const image* img, unsigned)
{
    if (!img || !layer::target->s)
        return;
    const SDL_Surface* dst = layer::target->s.get();
    const std::shared_ptr<SDL_Surface>& src = img->s;
    // The part that lies on the target; worked out here, as a board of unchanged tiles is put
    // at every frame.
    const int left = std::max(x, 0), top = std::max(y, 0);
    const SDL_Rect clip{left, top, std::min(x + src->w, dst->w) - left, std::min(y + src->h, dst->h) - top};
    if (clip.w <= 0 || clip.h <= 0)
        return;
    const layer::drawnOp key{src.get(), int64_t(x) << 32 | uint32_t(y), {}};
    if (layer::target == &layer::screen && layer::shows(clip, key))
        return;
    const SDL_Rect part{clip.x - x, clip.y - y, clip.w, clip.h};
    if (layer::target != &layer::screen) {
        const std::shared_ptr<SDL_Surface> from = src;  // the same surface when img is the target
        copy(from.get(), part, layer::writable(layer::target), clip.x, clip.y);
        return;
    }
    layer::paint(clip, true, key, [part, src, fine = img->fine](SDL_Surface* to, const SDL_Rect& at) {
        if (at.w == part.w && at.h == part.h) {
            copy(src.get(), part, to, at.x, at.y);
        } else if (fine && at.w > part.w) {
            constexpr int k = layer::finer;
            SDL_Rect from{part.x * k, part.y * k, part.w * k, part.h * k}, onto = at;
            SDL_SoftStretchLinear(fine.get(), &from, to, &onto);
        } else {
            SDL_Rect from = part, onto = at;
            SDL_SoftStretchLinear(src.get(), &from, to, &onto);
        }
    });
}

void settarget(image* img) { layer::target = img ? img : &layer::screen; }
int getwidth(const image* img) { return img && img->s ? img->s->w : 0; }
int getheight(const image* img) { return img && img->s ? img->s->h : 0; }

namespace {
// A rectangle of one colour, clipped to the target: on the screen an opaque operation of the
// picture.
void fill(const SDL_Rect& wanted, uint32_t c)
{
    const SDL_Surface* s = layer::target->s.get();
    SDL_Rect area{0, 0, s ? s->w : 0, s ? s->h : 0}, clip;
    if (!s || !SDL_IntersectRect(&area, &wanted, &clip))
        return;
    if (layer::target != &layer::screen)
        SDL_FillRect(layer::writable(layer::target), &clip, c);
    else if (const layer::drawnOp key{nullptr, c, {}}; !layer::shows(clip, key))
        layer::paint(clip, true, key, [c](SDL_Surface* to, const SDL_Rect& at) {
            SDL_Rect r = at;
            SDL_FillRect(to, &r, c);
        });
}
}  // namespace

void putpixel(int x, int y, color_t c) { fill({x, y, 1, 1}, opaque(c)); }

color_t getpixel(int x, int y, const image* img)
{
    SDL_Surface* s = (img ? img : layer::target)->s.get();
    return inside(s, x, y) ? *pixel(s, x, y) & 0xFFFFFF : 0;
}

bool saveimage(const image* img, const char* path)
{
    size_t n = std::strlen(path);
    bool png = n >= 4 && SDL_strcasecmp(path + n - 4, ".png") == 0;
    return (png ? IMG_SavePNG(img->s.get(), path) : IMG_SaveJPG(img->s.get(), path, 95)) == 0;
}

void setfillcolor(color_t c) { fillcolor = c; }

void bar(int left, int top, int right, int bottom) { fill({left, top, right - left, bottom - top}, opaque(fillcolor)); }
