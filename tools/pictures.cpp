// Draws the game's pictures with the game's own drawing code: the three board tiles (each also
// four times as fine), the title picture the game reads from image/, the desktop icon (a PNG for
// Linux desktops, an .ico for the Windows program and its shortcut) and the web page's icons.
// Run from the source folder (or give another folder); the pictures it writes are committed.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "screens/board.h"
#include "screens/title.h"

namespace {

bool write(image* img, const std::string& path)
{
    bool ok = saveimage(img, path.c_str());
    std::printf("%s %s\n", ok ? "wrote" : "could not write", path.c_str());
    delimage(img);
    return ok;
}

void put16(std::vector<uint8_t>& out, uint32_t v) { out.insert(out.end(), {uint8_t(v), uint8_t(v >> 8)}); }
void put32(std::vector<uint8_t>& out, uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// A Windows icon holding the stone drawn afresh at each size, so that small ones stay sharp:
// each an uncompressed 32-bit bitmap, bottom row first, with an all-opaque mask.
bool writeIcon(const std::string& path)
{
    const int sizes[] = {16, 24, 32, 48, 64, 128};
    std::vector<uint8_t> head, body;
    put16(head, 0);
    put16(head, 1);  // an icon
    put16(head, std::size(sizes));
    for (int n : sizes) {
        image* img = newimage(n, n);
        drawTile(img, 2);
        const uint32_t maskrow = (n + 31) / 32 * 4, bytes = 40 + n * n * 4 + maskrow * n;
        head.insert(head.end(), {uint8_t(n), uint8_t(n), 0, 0});
        put16(head, 1);
        put16(head, 32);
        put32(head, bytes);
        put32(head, 6 + 16 * std::size(sizes) + body.size());
        for (uint32_t v : {40u, uint32_t(n), uint32_t(2 * n)})
            put32(body, v);
        put16(body, 1);
        put16(body, 32);
        for (uint32_t v : {0u, uint32_t(n * n * 4 + maskrow * n), 0u, 0u, 0u, 0u})
            put32(body, v);
        for (int y = n - 1; y >= 0; --y)
            for (int x = 0; x < n; ++x)
                put32(body, 0xFF000000u | getpixel(x, y, img));
        body.insert(body.end(), maskrow * n, 0);
        delimage(img);
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(head.data(), 1, head.size(), f) == head.size() &&
              std::fwrite(body.data(), 1, body.size(), f) == body.size();
    ok = f && std::fclose(f) == 0 && ok;
    std::printf("%s %s\n", ok ? "wrote" : "could not write", path.c_str());
    return ok;
}

// The icon a phone masks to its own shape (a circle, a rounded square): a piece of the board,
// three tiles a side, with the stone in the middle, where every mask keeps it whole.
image* maskableIcon(int n)
{
    const int t = (n + 2) / 3;
    image* tiles[] = {newimage(t, t), newimage(t, t)};
    drawTile(tiles[0], 0);
    drawTile(tiles[1], 2);
    image* icon = newimage(n, n);
    settarget(icon);
    const int at = (n - 3 * t) / 2;  // the middle tile in the middle of the icon
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            putimage(at + x * t, at + y * t, tiles[x == 1 && y == 1], SRCCOPY);
    settarget(nullptr);
    delimage(tiles[0]);
    delimage(tiles[1]);
    return icon;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string folder = argc > 1 ? argv[1] : "image";
    bool ok = true;
    for (int code = 0; code < 3; ++code) {
        image* tile = newimage(25, 25);
        drawTile(tile, code);
        ok &= write(tile, folder + "/" + std::to_string(code) + ".jpg");
        // The same tile four times as fine, for a window enlarged or on a dense screen.
        image* fine = newimage(100, 100);
        drawTile(fine, code);
        ok &= write(fine, folder + "/" + std::to_string(code) + "@4x.jpg");
    }
    image* title = newimage(375, 375);
    drawTitle(title);
    ok &= write(title, folder + "/3.jpg");
    image* icon = newimage(128, 128);
    drawTile(icon, 2);
    ok &= write(icon, folder + "/icon.png");
    ok &= writeIcon(folder + "/icon.ico");
    // The web page's icons: the tab's own, small, and those for a phone's home screen.
    for (int n : {32, 192, 512}) {
        image* stone = newimage(n, n);
        drawTile(stone, 2);
        ok &= write(stone, folder + "/icon-" + std::to_string(n) + ".png");
    }
    ok &= write(maskableIcon(512), folder + "/icon-maskable.png");
    return ok ? 0 : 1;
}
