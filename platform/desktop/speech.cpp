// Speech on a desktop: the window has no page whose screen reader could read it, so nothing is
// said aloud.
#include "platform/system.h"

void layer::speak(const std::string&) {}
void layer::hush() {}
