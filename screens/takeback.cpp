#include "screens/takeback.h"

// Not yet: nothing can be taken back.
bool canTakeBack(const char*) { return false; }
void takeBack(const char*) {}
