#!/usr/bin/env bash
# Lets apt fetch Debian's source packages: a deb-src twin of every "deb" entry the system
# already uses, in either format (one-line .list or deb822 .sources), kept in files of our own
# under sources.list.d. Does nothing where source packages are already enabled; when anything
# fails (apt cannot use the new entries, or this script is stopped), the files are taken away
# again and apt's lists refreshed, so the system is left as it was.
set -euo pipefail
apt-get source --print-uris libsdl2 >/dev/null 2>&1 && exit 0
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
apt=("${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600)
dir=/etc/apt/sources.list.d
mine=("$dir/gomoku-deb-src.list" "$dir/gomoku-deb-src.sources")
work=$(mktemp -d)
# apt waits for dpkg's lock by itself, not for its package lists': while another update or
# install holds them, the update is tried again, for up to ten minutes.
update() {
  for try in $(seq 120); do
    "${apt[@]}" update -qq >"$work/log" 2>&1 && return 0
    [[ $try -lt 120 ]] && grep -q '^E: Could not get lock' "$work/log" || return 1
    sleep 5
  done
}
done=
undo() {
  if [[ -z $done ]]; then
    "${sudo[@]}" rm -f "${mine[@]}"
    update || true
  fi
  rm -rf "$work"
}
trap undo EXIT
# A failed earlier run may have left files of ours: they are made anew from the system's own.
"${sudo[@]}" rm -f "${mine[@]}"
shopt -s nullglob
# One-line entries; a CD-ROM has no source packages to offer.
for f in /etc/apt/sources.list "$dir"/*.list; do
  [[ -f $f ]] && sed -n '/^[[:space:]]*deb[[:space:]].*cdrom:/d; s/^[[:space:]]*deb\([[:space:]]\)/deb-src\1/p' "$f"
done >"$work/list"
for f in "$dir"/*.sources; do
  # A deb822 file is stanzas apart by blank lines: each "Types: deb" stanza gets a twin.
  awk -v RS= -v ORS='\n\n' '/(^|\n)Types:[[:space:]]*deb[[:space:]]*(\n|$)/ && !/URIs:[[:space:]]*cdrom:/ {
      sub(/Types:[[:space:]]*deb[[:space:]]*(\n|$)/, "Types: deb-src\n"); print }' "$f"
done >"$work/sources"
if [[ ! -s $work/list && ! -s $work/sources ]]; then
  echo "deb-src.sh: apt has no \"deb\" entry to take source packages from" >&2
  exit 1
fi
for i in 0 1; do
  if [[ -s $work/${mine[i]##*.} ]]; then
    "${sudo[@]}" install -m 644 "$work/${mine[i]##*.}" "${mine[i]}"
  fi
done
if ! update || ! apt-get source --print-uris libsdl2 >/dev/null 2>&1; then
  cat "$work/log" >&2
  echo "deb-src.sh: apt cannot fetch source packages from the system's archives" >&2
  exit 1
fi
done=yes
