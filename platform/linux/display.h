// Whether there is a display to show the game's windows on: a video driver chosen for SDL, or
// X's or Wayland's display named. Without one SDL may fall back to a driver nobody can see.
#pragma once

namespace layer {
bool hasDisplay();
}  // namespace layer
