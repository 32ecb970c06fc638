// Chinese faces in a browser: no font of the visitor's machine can be counted on, so every face
// is drawn with the game's own font, which the page brings along.
#include "platform/system.h"

std::vector<layer::facefile> layer::findfaces(const std::string&) { return ownfaces(); }

void layer::closefaces() {}
