// The display gone under the game (its X server ended, the person logged out).
#pragma once

namespace layer {
// From then on, the game ends at once when its connection to X breaks, before any window opens.
void endWithDisplay();
}  // namespace layer
