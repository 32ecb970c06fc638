// Draws the game's pictures with the game's own drawing code: the three board tiles and the
// title picture the game reads from image/, and the desktop icon. Run from the source folder
// (or give another folder); the pictures it writes are committed.
#include <cstdio>
#include <string>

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

}  // namespace

int main(int argc, char** argv)
{
    const std::string folder = argc > 1 ? argv[1] : "image";
    bool ok = true;
    for (int code = 0; code < 3; ++code) {
        image* tile = newimage(25, 25);
        drawTile(tile, code);
        ok &= write(tile, folder + "/" + std::to_string(code) + ".jpg");
    }
    image* title = newimage(375, 375);
    drawTitle(title);
    ok &= write(title, folder + "/3.jpg");
    image* icon = newimage(128, 128);
    drawTile(icon, 2);
    ok &= write(icon, folder + "/icon.png");
    return ok ? 0 : 1;
}
