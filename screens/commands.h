// The keys that ask a game screen for something (nextcommand in platform.h): read once a frame,
// after the mouse, by the screen's loop.
#pragma once

// mode is "pvp", "pve" or "eve". Ctrl+Z takes back (takeback.h); Ctrl+Alt+S toggles 朗读.
void gameCommands(const char* mode);
