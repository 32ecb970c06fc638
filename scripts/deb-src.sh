#!/usr/bin/env bash
# Lets apt fetch Debian's source packages: a deb-src twin of every "deb" entry the system
# already uses, in either format (one-line .list or deb822 .sources), kept in files of our own
# under sources.list.d. Does nothing where source packages are already enabled; when apt cannot
# use the new entries, they are taken away again and the system is left as it was.
set -euo pipefail
apt-get source --print-uris libsdl2 >/dev/null 2>&1 && exit 0
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
dir=/etc/apt/sources.list.d
mine=("$dir/gomoku-deb-src.list" "$dir/gomoku-deb-src.sources")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shopt -s nullglob
for f in /etc/apt/sources.list "$dir"/*.list; do
  [[ -f $f && $f != "${mine[0]}" ]] && sed -n 's/^[[:space:]]*deb\([[:space:]]\)/deb-src\1/p' "$f"
done >"$work/list"
for f in "$dir"/*.sources; do
  # A deb822 file is stanzas apart by blank lines: each "Types: deb" stanza gets a twin.
  [[ $f != "${mine[1]}" ]] && awk -v RS= -v ORS='\n\n' '/(^|\n)Types:[[:space:]]*deb[[:space:]]*(\n|$)/ {
      sub(/Types:[[:space:]]*deb[[:space:]]*(\n|$)/, "Types: deb-src\n"); print }' "$f"
done >"$work/sources"
undo() { "${sudo[@]}" rm -f "${mine[@]}"; }
for i in 0 1; do
  [[ -s $work/${mine[i]##*.} ]] || continue
  "${sudo[@]}" install -m 644 "$work/${mine[i]##*.}" "${mine[i]}"
done
if [[ ! -s $work/list && ! -s $work/sources ]]; then
  echo "deb-src.sh: apt has no \"deb\" entry to take source packages from" >&2
  exit 1
fi
if ! "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq >"$work/log" 2>&1 ||
    ! apt-get source --print-uris libsdl2 >/dev/null 2>&1; then
  cat "$work/log" >&2
  undo
  echo "deb-src.sh: apt cannot fetch source packages from the system's archives" >&2
  exit 1
fi
