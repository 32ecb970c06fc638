// Whether there is a display to show the game's windows on: on Linux a video driver chosen for
// SDL, or X's or Wayland's display named (without one SDL may fall back to a driver nobody can
// see); Windows always has its desktop.
#pragma once

namespace layer {
bool hasDisplay();
}  // namespace layer
