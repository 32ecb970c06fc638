#!/usr/bin/env bash
# The canvas's pixels of two builds of the game's page (scripts/web.sh's build-web/) in headless
# Chromium at 1, 2 and 3 device pixels a CSS pixel (scripts/same-pictures-web.py), and how many
# pixels differ between them, screen by screen, with what an idle board costs each build. Status 1
# when any pixels differ.
# Usage: same-pictures-web.sh path/to/build-web-before path/to/build-web-after
# SAME_PICTURES_KEEP names a folder that keeps the pictures.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
pids=()
# A process and all it started, by their ids: the browser's own processes are its children.
tree() { local c; for c in $(pgrep -P "$1"); do tree "$c"; done; echo "$1"; }
cleanup() {
  local pid all=()
  for pid in "${pids[@]}"; do all+=($(tree "$pid")); done
  kill "${all[@]}" 2>/dev/null || true
  for pid in "${all[@]}"; do
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

pictures() {  # site, name
  local site=$1 dir=$work/$2
  mkdir -p "$dir/shots"
  /usr/bin/python3 -u "$source_dir/tests/webserve.py" "$site" >"$dir/server" &
  pids+=($!)
  TMPDIR=$dir chromium --headless --no-sandbox --disable-gpu --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync --user-data-dir="$dir/profile" --remote-debugging-port=0 \
    about:blank 2>"$dir/chromium.log" &
  pids+=($!)
  for _ in $(seq 600); do
    [[ -s $dir/server && -s $dir/profile/DevToolsActivePort ]] && break
    sleep 0.1
  done
  echo "$2:"
  /usr/bin/python3 "$source_dir/scripts/same-pictures-web.py" "http://127.0.0.1:$(head -n 1 "$dir/server")/" \
    "$(head -n 1 "$dir/profile/DevToolsActivePort")" "$dir/shots"
}

pictures "$(realpath "$1")" before
pictures "$(realpath "$2")" after
status=0
for shot in "$work/before/shots"/*.png; do
  name=$(basename "$shot" .png)
  other=$work/after/shots/$name.png
  differ=$(compare -metric AE "$shot" "$other" "$work/diff-$name.png" 2>&1 || true)
  echo "density ${name%%-*}  ${name#*-} ($(identify -format '%wx%h' "$shot")): $differ pixels differ"
  [[ $differ == 0 ]] || status=1
  if [[ -n ${SAME_PICTURES_KEEP:-} ]]; then
    cp "$shot" "$SAME_PICTURES_KEEP/web-before-$name.png"
    cp "$other" "$SAME_PICTURES_KEEP/web-after-$name.png"
  fi
done
exit $status
