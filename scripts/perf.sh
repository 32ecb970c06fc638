#!/usr/bin/env bash
# Measures the figures of the README's "Performance" section on this machine. Needs a build in
# build/ (scripts/test.sh makes one) and the test packages (Xvfb, xdotool, openbox).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh perf
root=$(pwd)
game=$root/build/gomoku
work=$(mktemp -d)
source tests/lib/display.sh
trap 'kill $(jobs -p) 2>/dev/null || true; display_stop; rm -rf "$work"' EXIT
cp -r image "$work/"

echo "== The machine player: median CPU time per call on each position, and per whole game without the screen"
# CPU time rather than the clock's: on a shared machine the clock also counts other programs' turns.
build/gomoku-bench --benchmark_repetitions=9 --benchmark_report_aggregates_only=true 2>/dev/null |
  awk '/_median/ {sub("_median$", "", $1); printf "  %-28s %8.2f us\n", $1, $4 / ($5 == "ns" ? 1000 : 1)}'

echo "== The machine player: instructions per call on each position (callgrind, the same on every run)"
# The benchmark's positions, taken from its source, each asked 100 times of the position analyser.
awk '/^    \{"/ { gsub(/[{",]/, " "); name = $1; player = $2; step = $3; rows = "" }
     /^     "[.XO]+"/ { last = /\},$/; gsub(/[ "},]/, ""); rows = rows $0 "\\n"; if (last) print name, player, step, rows }' \
  tools/bench.cpp |
  while read -r name player steps rows; do
    for _ in $(seq 100); do printf '%b\n' "$rows"; done >"$work/positions"
    valgrind --tool=callgrind --callgrind-out-file="$work/callgrind" --toggle-collect='eplay(int)' \
      build/gomoku-analyse --player "$player" --step "$steps" <"$work/positions" >/dev/null 2>"$work/valgrind"
    awk -v name="$name" '/Collected/ { printf "  %-28s %8d instructions\n", name, $4 / 100 }' "$work/valgrind"
  done

echo "== Machine-against-machine games played headless through the screen, 200 games"
start=$(date +%s.%N)
SDL_VIDEODRIVER=dummy GOMOKU_SOAK_GAMES=200 build/tests/test_screens --gtest_filter='Soak.*' >"$work/soak.log"
end=$(date +%s.%N)
grep 'games won' "$work/soak.log" | sed 's/^/  /'
awk -v s="$start" -v e="$end" 'BEGIN { printf "  %.1f ms a game\n", (e - s) * 1000 / 200 }'

echo "== Start-up and idle cost in a real window (Xvfb)"
display_start
# Time from the start of the program to its first picture on the screen.
cat >"$work/first.c" <<'C'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
void SDL_RenderPresent(void* r)
{
    static void (*real)(void*);
    if (!real)
        real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(r);
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    printf("%ld.%09ld\n", (long)t.tv_sec, t.tv_nsec);
    exit(0);
}
C
cc -shared -fPIC -O2 -o "$work/first.so" "$work/first.c" -ldl
times=()
for _ in 1 2 3 4 5; do
  start=$(date +%s.%N)
  shown=$(cd "$work" && LD_PRELOAD="$work/first.so" "$game")
  times+=("$(awk -v s="$start" -v e="$shown" 'BEGIN { printf "%.0f", (e - s) * 1000 }')")
done
echo "  start to title shown: ${times[*]} ms"
# An idle game screen: CPU over 20 s, and the game's peak memory. The game is the child of time.
(cd "$work" && exec /usr/bin/time -f '%M' -o "$work/rss" "$game") &
timed=$!
window=$(display_window '^五子棋$')
sleep 1
pid=$(pgrep -P "$timed" | head -n 1)
display_click "$window" 60 220
sleep 1
# A stone on the board, then the pointer left still over it: the screen has nothing to do.
display_click "$window" 174 174
sleep 1
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
before=$(ticks)
sleep 20
after=$(ticks)
awk -v b="$before" -v a="$after" -v hz="$(getconf CLK_TCK)" \
  'BEGIN { printf "  idle player-versus-player board for 20 s: %.2f %% of a core\n", (a - b) * 100 / (hz * 20) }'
wmctrl -ic "$window"
wait "$timed" || true
sleep 0.3
echo "  peak memory of the game: $(( $(cat "$work/rss") / 1024 )) MB"
