// Text: the fonts of the faces the screens ask for, and rectprintf's wrapping and clipping.
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <utility>

#include "platform/layer.h"
#include "platform/system.h"

namespace {
color_t textcolor = WHITE;
int bkmode = 0;
int fontheight = 16;
std::string fontface = "宋体";

struct font {
    TTF_Font* ttf;
    std::string family;
};

// Each font file is read through one handle for the whole run, however many sizes draw from it:
// an enlarged window asks for a size of its own at every step of its size, and a file opened for
// each would use up the files the records need. Null: the file cannot be read as a font.
std::map<std::string, SDL_RWops*> files;
// The file that draws each face, the first of its fonts that opens; null when none does.
std::map<std::string, std::optional<layer::facefile>> faces;
// The sizes drawn lately: the screens switch between a few of them all the time. The oldest goes
// when there are more, so that resizing through many sizes keeps no more than this in memory.
constexpr size_t keptSizes = 24;
struct sized {
    font f;
    uint64_t used;
};
std::map<std::pair<std::string, int>, sized> fonts;
uint64_t uses;

void closefonts()
{
    for (auto& [key, s] : fonts)
        if (s.f.ttf)
            TTF_CloseFont(s.f.ttf);
    fonts.clear();
    for (auto& [path, rw] : files)
        if (rw)
            SDL_RWclose(rw);
    files.clear();
    TTF_Quit();
    layer::closefaces();
}

// A face of a file at a size; null, said once a file, when the file is no font with Chinese.
TTF_Font* openfile(const layer::facefile& file, int height)
{
    auto [known, added] = files.try_emplace(file.file, nullptr);
    if (added)
        known->second = file.data ? SDL_RWFromConstMem(file.data, int(file.size)) : SDL_RWFromFile(file.file.c_str(), "rb");
    SDL_RWops* rw = known->second;
    if (!rw)
        return nullptr;
    // FreeType reads the file from where the handle stands when it opens: the start.
    SDL_RWseek(rw, 0, RW_SEEK_SET);
    // At 72 dpi a size of n points is an em of n pixels, the cell height the screens ask for.
    TTF_Font* ttf = TTF_OpenFontIndexRW(rw, 0, height, file.index);
    if (ttf && !TTF_GlyphIsProvided32(ttf, U'棋')) {
        TTF_CloseFont(ttf);
        ttf = nullptr;
        SDL_SetError("no Chinese characters");
    }
    if (ttf) {
        TTF_SetFontHinting(ttf, TTF_HINTING_LIGHT);
    } else if (added) {
        std::fprintf(stderr, "gomoku: cannot open %s: %s\n", file.file.c_str(), TTF_GetError());
        SDL_RWclose(rw);
        known->second = nullptr;  // a damaged file is not tried again
    }
    return ttf;
}

// The face's font at a size: the first of its files that opens, and that one from then on.
font openface(const std::string& face, int height)
{
    auto where = faces.find(face);
    if (where == faces.end()) {
        where = faces.emplace(face, std::nullopt).first;
        for (const layer::facefile& file : layer::findfaces(face))
            if (TTF_Font* ttf = openfile(file, height)) {
                where->second = file;
                return {ttf, file.family};
            }
        std::fprintf(stderr, "gomoku: no font with Chinese characters for %s\n", face.c_str());
    }
    if (!where->second)
        return {nullptr, ""};
    return {openfile(*where->second, height), where->second->family};
}

// The box's face, for the message boxes that may have to say that something else cannot be
// opened: its file is made ready with the first text.
constexpr const char* boxFace = "宋体";
constexpr int boxHeight = 18;

const font& openfont(const std::string& face, int height)
{
    auto known = fonts.find({face, height});
    if (known != fonts.end()) {
        known->second.used = ++uses;
        return known->second.f;
    }
    if (!TTF_WasInit()) {
        if (TTF_Init() == 0) {
            std::atexit(closefonts);
            if (face != boxFace)
                openfont(boxFace, boxHeight);
        } else {
            std::fprintf(stderr, "gomoku: cannot draw text: %s\n", TTF_GetError());
        }
    }
    font f{nullptr, ""};
    if (TTF_WasInit())
        f = openface(face, height);
    if (fonts.size() >= keptSizes) {
        auto oldest = std::min_element(fonts.begin(), fonts.end(),
                                       [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
        if (oldest->second.f.ttf)
            TTF_CloseFont(oldest->second.f.ttf);
        fonts.erase(oldest);
    }
    return fonts.emplace(std::pair{face, height}, sized{f, ++uses}).first->second.f;
}

// One UTF-8 character from s[i]; i moves past it.
char32_t next(const std::string& s, size_t& i)
{
    unsigned char c = s[i++];
    int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t code = more ? c & (0x3F >> more) : c;
    for (; more && i < s.size(); --more)
        code = code << 6 | (s[i++] & 0x3F);
    return code;
}

bool wide(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || c >= 0x20000;
}

bool blank(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Marks that never begin a line: they stay with what comes before them.
bool closing(char32_t c)
{
    static const std::u32string marks = U".,;:!?)]}%。，、；：？！）」』】》〉…";
    return marks.find(c) != std::u32string::npos;
}

int width(TTF_Font* f, const std::string& s)
{
    int w = 0, h = 0;
    TTF_SizeUTF8(f, s.c_str(), &w, &h);
    return w;
}

// The pieces a line may break between: a word, a run of spaces, or one Chinese character, each
// with the closing marks that follow it.
std::vector<std::string> pieces(const std::string& text)
{
    std::vector<std::string> out;
    enum { none, word, space, han } last = none;
    for (size_t i = 0; i < text.size();) {
        size_t start = i;
        char32_t c = next(text, i);
        bool glue;
        if (blank(c)) {
            glue = last == space;
            last = space;
        } else if (closing(c)) {
            glue = last == word || last == han;
            last = glue ? last : word;
        } else if (wide(c)) {
            glue = false;
            last = han;
        } else {
            glue = last == word;
            last = word;
        }
        if (glue)
            out.back().append(text, start, i - start);
        else
            out.emplace_back(text, start, i - start);
    }
    return out;
}

void trimright(std::string& s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.pop_back();
}

// Splits a piece wider than a whole line by characters, at least one a line.
void splitlong(TTF_Font* f, const std::string& piece, int w, std::vector<std::string>& lines, std::string& line)
{
    for (size_t i = 0; i < piece.size();) {
        size_t start = i;
        next(piece, i);
        std::string more = line + piece.substr(start, i - start);
        if (!line.empty() && width(f, more) > w) {
            lines.push_back(line);
            line = piece.substr(start, i - start);
        } else {
            line = more;
        }
    }
}

std::vector<std::string> wrap(TTF_Font* f, const std::string& text, int w)
{
    std::vector<std::string> lines;
    size_t from = 0;
    while (from <= text.size()) {
        size_t end = text.find('\n', from);
        if (end == std::string::npos)
            end = text.size();
        std::string line;
        for (const std::string& piece : pieces(text.substr(from, end - from))) {
            bool spaces = blank(piece[0]);
            if (line.empty() && spaces && !lines.empty())
                continue;  // a wrapped line does not start with the spaces it broke at
            if (width(f, line + piece) <= w) {
                line += piece;
                continue;
            }
            if (!line.empty()) {
                trimright(line);
                lines.push_back(line);
                line.clear();
                if (spaces)
                    continue;
            }
            if (width(f, piece) <= w)
                line = piece;
            else
                splitlong(f, piece, w, lines, line);
        }
        lines.push_back(line);
        from = end + 1;
    }
    return lines;
}

// The lines of a text from (x, y), each `height` pixels tall, on the target or on the view.
void drawlines(SDL_Surface* dst, const font& f, int height, const std::vector<std::string>& lines, int x, int y,
               const SDL_Rect& clip, color_t color, int mode)
{
    SDL_SetClipRect(dst, &clip);
    SDL_Color ink{Uint8(color >> 16), Uint8(color >> 8), Uint8(color), 255};
    // A Chinese glyph fills its em square, whose bottom lies 0.12 em below the baseline: with an
    // em of one line height that puts the baseline 0.88 of a line below the line's top.
    int baseline = int(std::lround(0.88 * height));
    for (size_t i = 0; i < lines.size() && y + int(i) * height < clip.y + clip.h; ++i) {
        int top = y + int(i) * height;
        if (mode != 1) {
            SDL_Rect back{x, top, width(f.ttf, lines[i]), height};
            SDL_FillRect(dst, &back, 0xFF000000);
        }
        if (lines[i].empty())
            continue;
        SDL_Surface* words = TTF_RenderUTF8_Blended(f.ttf, lines[i].c_str(), ink);
        if (!words)
            continue;
        SDL_Rect at{x, top + baseline - TTF_FontAscent(f.ttf), 0, 0};
        SDL_BlitSurface(words, nullptr, dst, &at);
        SDL_FreeSurface(words);
    }
    SDL_SetClipRect(dst, nullptr);
}

// The text at any size, in a font of that size: the lines break where they do on the screen, so
// that every size shows the same words on the same lines.
layer::painter textpainter(const layer::drawntext& printed, int mode)
{
    return [printed, mode](SDL_Surface* to, const SDL_Rect& at) {
        const double scale = double(to->h) / layer::screen.s->h;
        const int height = std::max(1, int(std::lround(printed.height * scale)));
        const font& f = openfont(printed.face, height);
        if (!f.ttf)
            return;
        SDL_Rect origin = layer::onto({printed.x, printed.y, 0, 0}, to);
        drawlines(to, f, height, printed.lines, origin.x, origin.y, at, printed.color, mode);
    };
}

// What a text draws: its font, colour, mode, place and lines.
layer::drawnOp textkey(const layer::drawntext& printed, int mode)
{
    std::string key = printed.face + '\n' + std::to_string(printed.height) + '\n' + std::to_string(printed.color) + '\n' +
                      std::to_string(mode) + '\n' + std::to_string(printed.x) + ',' + std::to_string(printed.y);
    for (const std::string& line : printed.lines)
        key += '\n' + line;
    return {nullptr, 0, std::move(key)};
}
}  // namespace

void setfont(int height, int, const char* face)
{
    fontheight = height > 0 ? height : 16;
    fontface = face;
}

void setcolor(color_t c) { textcolor = c; }
void setbkmode(int mode) { bkmode = mode; }

std::string layer::vformat(const char* format, va_list args)
{
    va_list again;
    va_copy(again, args);
    int n = std::vsnprintf(nullptr, 0, format, args);
    std::string text(n > 0 ? n : 0, '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    return text;
}

void rectprintf(int x, int y, int w, int h, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = layer::vformat(format, args);
    va_end(args);

    const font& f = openfont(fontface, fontheight);
    layer::drawntext printed{x, y, w, h, textcolor, fontheight, fontface, std::move(text), f.family, {}};
    const SDL_Surface* dst = layer::target->s.get();
    SDL_Rect area{0, 0, dst ? dst->w : 0, dst ? dst->h : 0}, wanted{x, y, w, h}, clip;
    if (f.ttf && SDL_IntersectRect(&area, &wanted, &clip)) {
        printed.lines = wrap(f.ttf, printed.text, w);
        if (layer::target != &layer::screen) {
            drawlines(layer::writable(layer::target), f, fontheight, printed.lines, x, y, clip, textcolor, bkmode);
        } else if (layer::drawnOp key = textkey(printed, bkmode); !layer::shows(clip, key)) {
            layer::paint(clip, false, std::move(key), textpainter(printed, bkmode));
        }
    }
    if (layer::watch)
        layer::watch->printed(printed);
}

SDL_Surface* layer::textpicture(const std::string& face, int height, const std::string& text, int w, color_t ink,
                                color_t paper)
{
    const font& f = openfont(face, height);
    if (!f.ttf)
        return nullptr;
    const std::vector<std::string> lines = wrap(f.ttf, text, w);
    int widest = 1;
    for (const std::string& line : lines)
        widest = std::max(widest, width(f.ttf, line));
    SDL_Surface* s = blank(widest, std::max(1, int(lines.size()) * height));
    SDL_FillRect(s, nullptr, 0xFF000000 | paper);
    drawlines(s, f, height, lines, 0, 0, {0, 0, s->w, s->h}, ink, 1);
    return s;
}
