// The engine's levels above the game's own player (入门, eplay, which is not the engine's):
// 初级 1, 中级 2, 高级 3, 大师 4, the same search with growing budgets.
#pragma once
#include "engine/think.h"

inline constexpr int levels = 4;
const char* levelName(int level);  // UTF-8, for tools and screens; level 0 is 入门
budget levelBudget(int level);     // level 1..4
