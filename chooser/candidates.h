// The selection scan over the candidate table, run after each scored stage.
#pragma once

// Keeps the best of the first `cells` entries of `ai` in `ait`: of several with the best score,
// the first on a low draw of choose and the last on a high one. Returns its cell code, or -1
// when its score is below 1 (no candidate).
int selectBest(int cells);
