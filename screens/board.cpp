// The board's tiles: loaded from image/, drawn here when a file cannot be read, and copied onto
// the window cell by cell. The picture tool draws image/ with the same code.
#include "screens/board.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/state.h"
#include "screens/comforts.h"

image* picture[3];

namespace {

struct rgb {
    double r, g, b;
};

rgb mix(rgb a, rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

color_t pack(rgb c)
{
    auto channel = [](double v) { return color_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

// Warm board wood with a faint grain across the rows. The grain repeats every 25 units, one
// tile, so neighbouring tiles meet without a seam.
rgb wood(double u, double v)
{
    constexpr double tau = 6.283185307179586;
    double grain = 0.5 * std::sin(tau * v / 25 + 0.6 * std::sin(tau * u / 25)) + 0.3 * std::sin(tau * 3 * v / 25 + 1.3) +
                   0.2 * std::sin(tau * 7 * v / 25 + 0.4);
    return mix({0.87, 0.70, 0.42}, {0.78, 0.58, 0.32}, 0.5 + 0.35 * grain);
}

// A stone seen from above, lit from the upper left: slate black or shell white, with a soft
// shadow on the wood below it. (u, v) in units of a 25-unit tile, centre (12.5, 12.5).
rgb stone(int code, double u, double v, rgb under)
{
    constexpr double radius = 11.4;
    double sx = u - 13.2, sy = v - 13.6;  // the shadow falls to the lower right
    double shadow = std::clamp((radius + 1.2 - std::sqrt(sx * sx + sy * sy)) / 2.4, 0.0, 1.0);
    rgb c = mix(under, {0.25, 0.15, 0.05}, 0.45 * shadow);
    double dx = (u - 12.5) / radius, dy = (v - 12.5) / radius, d2 = dx * dx + dy * dy;
    if (d2 >= 1)
        return c;
    // A flattened dome: the normal tilts most near the rim.
    double nz = std::sqrt(1 - d2) * 1.4, len = std::sqrt(d2 + nz * nz);
    double nx = dx / len, ny = dy / len;
    nz /= len;
    double lx = -0.45, ly = -0.55, lz = 0.70;
    double diffuse = std::max(0.0, nx * lx + ny * ly + nz * lz);
    double hx = lx, hy = ly, hz = lz + 1, hl = std::sqrt(hx * hx + hy * hy + hz * hz);
    double shine = std::pow(std::max(0.0, (nx * hx + ny * hy + nz * hz) / hl), 40);
    if (code == 2) {
        double k = 0.05 + 0.20 * diffuse;
        return mix({k, k, k + 0.01}, {0.85, 0.85, 0.88}, 0.55 * shine);
    }
    rgb shell = mix({0.74, 0.73, 0.70}, {0.99, 0.98, 0.95}, std::pow(diffuse, 0.8));
    return mix(shell, {1, 1, 1}, 0.5 * shine);
}

rgb tilecolour(int code, double u, double v)
{
    rgb c = wood(u, v);
    if ((u >= 12 && u < 13) || (v >= 12 && v < 13))
        c = mix(c, {0.23, 0.14, 0.07}, 0.85);  // the grid lines, crossing at the cell's centre
    return code == 0 ? c : stone(code, u, v, c);
}

}  // namespace

void drawTile(image* img, int code)
{
    settarget(img);
    const int w = getwidth(img), h = getheight(img);
    constexpr int n = 4;  // samples a side, for smooth edges
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            rgb sum{0, 0, 0};
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i) {
                    rgb c = tilecolour(code, (x + (i + 0.5) / n) * 25 / w, (y + (j + 0.5) / n) * 25 / h);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                }
            putpixel(x, y, pack({sum.r / (n * n), sum.g / (n * n), sum.b / (n * n)}));
        }
    settarget(nullptr);
}

int loadPicture()
{
    char path[32];
    for (int i = 0; i < 3; ++i) {
        delimage(picture[i]);  // only the latest three are ever used: screen switches must not grow
        picture[i] = newimage();
        std::snprintf(path, sizeof path, "image/%d.jpg", i);
        if (!getimage(picture[i], path, 0, 0)) {
            delimage(picture[i]);
            picture[i] = newimage(25, 25);
            drawTile(picture[i], i);
        }
    }
    forgetDrawn(true);
    return 0;
}

int printBord()
{
    if (comfortsWanted()) {
        printComforts();
        return 0;
    }
    for (int x = 0; x < 15; ++x)
        for (int y = 0; y < 15; ++y)
            putimage(62 + 25 * x, 62 + 25 * y, picture[chessBord[x][y]], SRCCOPY);
    return 0;
}
