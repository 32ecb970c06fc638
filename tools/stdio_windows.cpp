// Windows' C library opens the standard streams in text mode, and its console reads its code page.
#include "tools/stdio.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

void binaryStdio()
{
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
}

void utf8Console() { SetConsoleOutputCP(CP_UTF8); }
