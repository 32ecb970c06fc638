// Whether the stone just placed ended the game.
#pragma once

// 1: the stone at (x, y) lies in five or more of its own code along a line;
// otherwise 2 when `step` is 224 or more (a draw); otherwise 0.
int judgeWiner(int x, int y);
