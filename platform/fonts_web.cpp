// Chinese faces in a browser: no font of the visitor's machine can be counted on, so every face
// is drawn with the game's own font, which the page brings along.
#include <cstdio>

#include "platform/system.h"

layer::facefile layer::findface(const std::string& face)
{
    facefile own = ownface();
    if (own.file.empty())
        std::fprintf(stderr, "gomoku: no font with Chinese characters for %s\n", face.c_str());
    return own;
}

void layer::closefaces() {}
