// What the layer's own files share: the window's drawing, the drawing target and whether the
// drawing differs from what the window shows. Not for the screens.
#pragma once
#include <SDL.h>

#include <string>
#include <vector>

#include "platform/platform.h"

struct image {
    SDL_Surface* s;  // ARGB8888
};

namespace layer {
extern image screen;   // the window's drawing
extern image* target;  // where drawing goes
extern bool changed;   // something drawn on the screen since it was last shown

SDL_Surface* blank(int w, int h);  // opaque black
inline void touch(const image* img)
{
    if (img == &screen)
        changed = true;
}
std::string utf8(const char* gbk);

// The probe's lists fill whether or not a test reads them: keep the latest few thousand so that
// a long game does not grow.
template <class T>
void record(std::vector<T>& list, T item)
{
    if (list.size() >= 4096)
        list.erase(list.begin(), list.begin() + 1024);
    list.push_back(std::move(item));
}
}  // namespace layer
