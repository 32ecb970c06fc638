// The tools' standard streams as the system has them (stdio_posix.cpp, stdio_windows.cpp, chosen
// by the build).
#pragma once

// Bytes as they come and go: in Windows' text mode a 0x1A byte would end the input there, and
// every line would gain a CR. Nothing to do where the streams are bytes already.
void binaryStdio();
// The console shows the reasons, in Chinese, as the UTF-8 they are written in (Windows' console
// reads its code page otherwise).
void utf8Console();
