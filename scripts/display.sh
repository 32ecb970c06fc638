# Sourced by the scripts that drive the game as a person would: a virtual display of their own,
# the game's window found on it, and clicks at the window's own pixels.
#   display_start [WxHxDEPTH]   Xvfb on a display number it picks itself (so never one that
#                               another program holds) and openbox on it, as on a desktop;
#                               exports DISPLAY.
#   display_stop                ends both and waits for them, so that Xvfb takes its lock and
#                               socket out of /tmp; the caller's EXIT trap calls it.
#   display_window PATTERN      the id of the first window whose name matches PATTERN (xdotool's
#                               regular expression), waiting up to 60 s for it (a program's first
#                               start on a busy machine can take half a minute); fails without one.
#   display_click ID X Y [SCALE]  a person's click, press, 80 ms, release, at pixel (X, Y) of the
#                               game's drawing in window ID, the window SCALE times the drawing.

# The game's window is named in Chinese: Wine hands such a name to X, and xdotool matches it,
# only under a UTF-8 locale, whichever the caller has.
export LC_ALL=C.UTF-8

display_pids=()

display_start() {
  local number
  exec {display_fd}< <(exec Xvfb -displayfd 1 -screen 0 "${1:-1280x1024x24}" -nolisten tcp 2>/dev/null)
  display_pids+=($!)
  # Xvfb names the display it took once it is ready for clients.
  if ! read -r -t 30 number <&"$display_fd"; then
    echo "FAIL: Xvfb did not start" >&2
    return 1
  fi
  exec {display_fd}<&-
  export DISPLAY=:$number
  openbox --sm-disable >/dev/null 2>&1 &
  display_pids+=($!)
  # The window manager first, as on a desktop: a window mapped while it starts up can be taken
  # over in the middle of its first picture. Patient: a busy machine may take seconds.
  for _ in $(seq 300); do
    wmctrl -m >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "FAIL: the window manager did not start" >&2
  return 1
}

display_stop() {
  local pid
  for pid in "${display_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${display_pids[@]}"; do
    for _ in $(seq 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
  done
  display_pids=()
}

display_window() {
  local id
  for _ in $(seq 600); do
    id=$(xdotool search --name "$1" 2>/dev/null | head -n 1) || true
    if [[ -n $id ]]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

display_click() {
  local scale=${4:-1} x y
  # The drawing's place on the screen: the window manager's frame moves it about.
  read -r x y < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { print x, $4 }')
  xdotool mousemove $((x + $2 * scale + scale / 2)) $((y + $3 * scale + scale / 2))
  sleep 0.05
  xdotool mousedown 1
  sleep 0.08
  xdotool mouseup 1
}
