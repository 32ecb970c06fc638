// Where this copy of the game keeps its records: the game's rules (core/keeper.h) on this
// system's parts (platform/keeping.h).
#pragma once

void keepRecords();
