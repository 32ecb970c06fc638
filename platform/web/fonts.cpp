// Chinese faces in a browser: no font of the visitor's machine can be counted on, so every face
// is drawn with the game's own font, which the page brings along.
#include "platform/system.h"

layer::facefile layer::findface(const std::string&) { return ownface(); }

void layer::closefaces() {}
