// The keys that ask a game screen for something (nextcommand in platform.h): read once a frame,
// after the mouse, by the screen's loop.
#pragma once
#include "platform/platform.h"

// mode is "pvp", "pve" or "eve". Ctrl+Z takes back (takeback.h); Ctrl+Alt+S toggles 朗读.
void gameCommands(const char* mode);

// 朗读 (speech with no screen reader running), on every screen: Ctrl+Alt+S turns it on or off,
// keeps the setting and says which.
bool speechKey(const keycommand& c);
void toggleSpeech();
