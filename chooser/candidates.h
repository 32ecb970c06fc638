// The selection scan over the candidate table, run after each scored stage.
#pragma once

// Keeps the best entry of `ai` in `ait`, a tie going to the later entry when choose(0, 1) gives
// 1; returns its cell code, or -1 when its score is below 1 (no candidate).
int selectBest();
