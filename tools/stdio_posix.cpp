// POSIX's standard streams are bytes, and its terminals take UTF-8 as it comes.
#include "tools/stdio.h"

void binaryStdio() {}

void utf8Console() {}
