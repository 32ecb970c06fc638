// The three game screens. Each runs until its back button (then it returns to the title screen's
// loop) or until the window closes.
#pragma once

void pvp();
void pve();
void eve();
