# Sourced by the scripts that drive the game as a person would: a virtual display of their own,
# the game's windows found on it, clicks at a window's own pixels, and waits for what the game
# shows or writes. Every wait polls the thing itself, with a bound, and never changes it.
#   display_test                the start of a script that drives the game on a display: $work,
#                               a folder of its own holding the game's pictures (image/), the
#                               display started, and an EXIT trap that kills the copies of the game
#                               the script started that still run (its jobs: never a number already
#                               waited for, which may be another process's by now), then runs the
#                               script's display_test_end if it has one, stops the display and
#                               removes $work.
#   display_start [WxHxDEPTH]   Xvfb on a display number it picks itself (so never one that
#                               another program holds) and openbox on it, as on a desktop, once
#                               the window manager answers; exports DISPLAY, and XDG_CONFIG_HOME,
#                               a configuration folder of the display's own for the games'
#                               settings.
#   display_stop                ends both and waits for them, so that Xvfb takes its lock and
#                               socket out of /tmp, and removes the settings' folder (and under
#                               Wine the prefix's settings file); the
#                               caller's EXIT trap calls it.
#   display_until SECONDS CMD…  runs CMD until it succeeds, for at most SECONDS; fails after.
#   display_window PATTERN [NOT...]  the id of the first window whose name matches PATTERN (xdotool's
#                               regular expression), other than the windows NOT, waiting up to
#                               $display_patience seconds for it (a program's first start on a busy
#                               machine can take a minute); fails without one.
#   display_gone ID             waits until window ID no longer exists.
#   display_size ID W H         the window's size as the window manager has given it: W × H.
#   display_caption ID          the window's name.
#   display_expect_caption ID TEXT  waits until the window's name is TEXT.
#   display_click ID X Y [SCALE]  a person's click, press, 80 ms, release, at pixel (X, Y) of the
#                               game's drawing in window ID, the window SCALE times the drawing.
#   display_shot ID FILE        a screenshot of window ID.
#   display_lum FILE X Y [SCALE]  luminance 0..255 of drawing pixel (X, Y) in a screenshot.
#   display_picture FILE X Y    luminance 0..255 of pixel (X, Y) of a picture file, to compare with.
#   display_shows ID X Y LUM [SCALE]  whether drawing pixel (X, Y) of window ID now has luminance
#                               LUM, give or take 12 (a JPEG's pixels as the game scales them).
#   display_await_shows ID X Y LUM [SCALE]  waits until it has: the window's first picture, or
#                               the next screen's.
#   display_ended PID           waits until process PID (a child of the caller) has ended.
#   display_state PID           for a failure's report: "has ended", or "runs", and then on standard
#                               error what each of its threads waits in, and their stacks where gdb
#                               may look.
#   display_finished PID WHAT   waits until process PID (a child of the caller) has ended, with
#                               status 0; fails, saying how of WHAT, when it runs on or ends otherwise.
#   display_lines FILE          a record's line count (0 when it is not there yet).
#   display_await_lines FILE N  waits until a record has at least N lines: the game writes each
#                               move as it is played.
#   display_text FILE           a record's lines, without the CR that ends them on Windows.

# The game's window is named in Chinese: Wine hands such a name to X, and xdotool matches it,
# only under a UTF-8 locale, whichever the caller has.
export LC_ALL=C.UTF-8
# A build of the game with the leak checker: what system libraries keep until the end is theirs.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# How long a wait may take before it fails: the thing waited for comes in a second on a quiet
# machine, and in well under two minutes on one busy with a dozen other processes.
display_patience=${DISPLAY_PATIENCE:-120}

display_pids=()
display_lib=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

display_test() {
  work=$(mktemp -d)
  cp -r "$display_lib/../../image" "$work/"
  trap display_test_exit EXIT
  display_start
}
display_test_exit() {
  local job
  for job in $(jobs -p); do
    [[ " ${display_pids[*]} " == *" $job "* ]] || kill -9 "$job" 2>/dev/null || true  # the display's own: display_stop
  done
  if declare -F display_test_end >/dev/null; then display_test_end || true; fi
  display_stop
  rm -rf "$work"
}

display_until() {
  local seconds=$1 end
  shift
  end=$((SECONDS + seconds))
  until "$@"; do
    ((SECONDS < end)) || return 1
    sleep 0.05
  done
}

display_not() { ! "$@"; }

display_start() {
  local number wm xvfb words
  # The player's settings of the games on this display alone: a change one test makes (a comfort
  # of the menu switched on) is never another test's start, nor the machine's own player's.
  display_config=$(mktemp -d)
  export XDG_CONFIG_HOME=$display_config
  # An X server starts afresh when its last client leaves, and drops a client that is connecting
  # meanwhile: the window manager, when the first "is it there yet?" had come and gone before it
  # (about 1 start in 35 on a busy machine). This one keeps going.
  exec {display_fd}< <(exec Xvfb -displayfd 1 -screen 0 "${1:-1280x1024x24}" -nolisten tcp -noreset 2>/dev/null)
  xvfb=$!
  display_pids+=("$xvfb")
  # Xvfb names the display it took once it is ready for clients.
  if ! read -r -t "$display_patience" number <&"$display_fd"; then
    exec {display_fd}<&-
    echo "display: Xvfb did not start" >&2
    return 1
  fi
  exec {display_fd}<&-
  export DISPLAY=:$number
  words=$(mktemp)
  openbox --sm-disable >/dev/null 2>"$words" &
  wm=$!
  display_wm=$wm
  display_pids+=("$wm")
  # The window manager first, as on a desktop: a window mapped while it starts up can be taken
  # over in the middle of its first picture. It answers once it has taken the screen; a busy
  # machine may take many seconds to get there, and a window manager that has ended never will.
  local end=$((SECONDS + 300))
  until wmctrl -m >/dev/null 2>&1; do
    if ! kill -0 "$wm" 2>/dev/null; then
      echo "display: the window manager ended before it took the screen $DISPLAY" \
        "(Xvfb $(kill -0 "$xvfb" 2>/dev/null && echo runs || echo "has ended")): $(head -c 300 "$words")" >&2
      rm -f "$words"
      return 1
    fi
    if ((SECONDS >= end)); then
      echo "display: the window manager did not answer in 300 s" >&2
      rm -f "$words"
      return 1
    fi
    sleep 0.05
  done
  rm -f "$words"
}

display_stop() {
  local pid
  for pid in "${display_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${display_pids[@]}"; do
    display_until 10 display_not kill -0 "$pid" 2>/dev/null || kill -9 "$pid" 2>/dev/null || true
  done
  display_pids=()
  display_wm=
  [[ -z ${display_config:-} ]] || rm -rf "$display_config"
  display_config=
  # Under Wine the games keep their settings in the prefix's %APPDATA%, which every script of a
  # run shares: what one script switched on is not the next one's start either.
  [[ -z ${WINEPREFIX:-} ]] || rm -f "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/gomoku/settings.txt
}

display_found=
display_find() {
  local id skip=" ${*:2} "
  for id in $(xdotool search --name "$1" 2>/dev/null); do
    [[ $skip != *" $id "* ]] && { display_found=$id; return 0; }
  done
  return 1
}
display_window() {
  if display_until "$display_patience" display_find "$@"; then
    echo "$display_found"
    return 0
  fi
  # What there is instead, for the failure's report: each window with a name or a class (a window
  # whose name is still empty has only its class), whether it is shown, what X keeps of its names
  # and whose it is; and how the window manager, which shows a new window, stands.
  local id
  echo "display_window: no window named $1 (but ${*:2}); the display's windows with a name or a class:" >&2
  for id in $(xwininfo -root -tree 2>/dev/null | awk '$2 ~ /^"/ || /\("[^"]/ { print $1 }'); do
    echo "  $id $(xwininfo -id "$id" 2>/dev/null | awk -F': *' '/Map State/ { print $2 }')" \
      "$(xprop -id "$id" WM_NAME _NET_WM_NAME WM_CLASS _NET_WM_PID 2>&1 | tr '\n' ' ')" >&2
  done
  [[ -z ${display_wm:-} ]] || echo "  the window manager $(display_state "$display_wm")" >&2
  return 1
}

display_exists() { xwininfo -id "$1" >/dev/null 2>&1; }
display_gone() { display_until "$display_patience" display_not display_exists "$1"; }

display_size() { xwininfo -id "$1" 2>/dev/null | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }'; }

display_caption() { xdotool getwindowname "$1" 2>/dev/null; }

display_has_caption() { [[ $(display_caption "$1") == "$2" ]]; }
display_expect_caption() {
  display_until "$display_patience" display_has_caption "$1" "$2" && return 0
  echo "FAIL: caption $(display_caption "$1"), expected $2" >&2
  return 1
}

display_click() {
  local scale=${4:-1} x y
  # The drawing's place on the screen: the window manager's frame moves it about.
  read -r x y < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { print x, $4 }')
  x=$((x + $2 * scale + scale / 2)) y=$((y + $3 * scale + scale / 2))
  # --sync waits for the pointer to move, which it never does when it is there already.
  [[ $(xdotool getmouselocation) == "x:$x y:$y "* ]] || xdotool mousemove --sync "$x" "$y"
  xdotool mousedown 1
  sleep 0.08  # a person's press lasts about this long
  xdotool mouseup 1
}

display_shot() { import -window "$1" "$2" 2>/dev/null; }

display_lum() {
  local scale=${4:-1}
  convert "$1" -format "%[fx:int(255*p{$(($2 * scale + scale / 2)),$(($3 * scale + scale / 2))}.luminance)]" info:
}

display_picture() { convert "$1" -format "%[fx:int(255*p{$2,$3}.luminance)]" info:; }
display_shows() {
  local shot l
  shot=$(mktemp --suffix=.png)
  display_shot "$1" "$shot" && l=$(display_lum "$shot" "$2" "$3" "${5:-1}")
  rm -f "$shot"
  [[ -n ${l:-} ]] && ((l - $4 < 12 && $4 - l < 12))
}
display_await_shows() { display_until "$display_patience" display_shows "$@"; }
display_ended() { display_until "$display_patience" display_not kill -0 "$1" 2>/dev/null; }
display_state() {
  kill -0 "$1" 2>/dev/null || { echo "has ended"; return 0; }
  echo "runs"
  local task
  for task in /proc/"$1"/task/*; do
    # The state follows the thread's name, which ends at the last ")" and may hold spaces.
    echo "  thread ${task##*/}: state $(sed 's/.*) //; s/ .*//' "$task/stat" 2>/dev/null), waits in $(cat "$task/wchan" 2>/dev/null)," \
      "system call $(cut -d' ' -f1 "$task/syscall" 2>/dev/null)" >&2
  done
  ! command -v gdb >/dev/null || timeout 60 gdb -p "$1" -batch -ex 'thread apply all bt' 2>/dev/null | grep '^#\|^Thread' >&2 || true
}
display_finished() {
  local status=0
  display_ended "$1" || { echo "FAIL: $2 still runs" >&2; return 1; }
  wait "$1" || status=$?
  ((status == 0)) || { echo "FAIL: $2 ended with status $status" >&2; return 1; }
}

display_text() { [[ -f $1 ]] && tr -d '\r' <"$1" || true; }
display_lines() { display_text "$1" | wc -l; }
display_has_lines() { (($(display_lines "$1") >= $2)); }
display_await_lines() { display_until "$display_patience" display_has_lines "$1" "$2"; }
