#!/usr/bin/env bash
# Runs apt on Debian's source packages without touching the system's apt: "deb-src.sh CACHE
# update" makes, in CACHE/apt, a deb-src twin of every "deb" entry the system uses (in either
# format, one-line .list or deb822 .sources) and fetches their source indexes into lists of its
# own; "deb-src.sh CACHE ARGS..." then runs "apt-get ARGS..." (source, source --print-uris) on
# those lists. The system's sources and lists never see a deb-src entry, so its own apt-get update
# fetches no source index; no root is needed. rm -r CACHE/apt takes it all away.
set -euo pipefail
cache=${1:?usage: deb-src.sh CACHE update | deb-src.sh CACHE APT-GET-ARGS...}
shift
own=$cache/apt
mkdir -p "$own/sources.list.d" "$own/lists/partial" "$own/cache/archives/partial"
apt=(apt-get -o Dir::Etc::sourcelist=/dev/null -o Dir::Etc::sourceparts="$own/sources.list.d"
     -o Dir::State::Lists="$own/lists" -o Dir::Cache="$own/cache")
# Root's apt fetches as the user _apt, who may not enter a cache under /root: the fetch stays root's.
[[ $(id -u) -ne 0 ]] || apt+=(-o APT::Sandbox::User=root)
# An update replaces the lists that the others read: it waits for them, and they for it.
exec 7>"$own/.lock"
if [[ ${1:-} != update ]]; then
  flock -s 7
  exec "${apt[@]}" "$@"
fi
flock 7
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dir=/etc/apt/sources.list.d
shopt -s nullglob
# One-line entries; a CD-ROM has no source packages to offer.
for f in /etc/apt/sources.list "$dir"/*.list; do
  [[ -f $f ]] && sed -n '/^[[:space:]]*deb[[:space:]].*cdrom:/d; s/^[[:space:]]*deb\([[:space:]]\)/deb-src\1/p' "$f"
done >"$work/deb-src.list"
for f in "$dir"/*.sources; do
  # A deb822 file is stanzas apart by blank lines: each "Types: deb" stanza gets a twin.
  awk -v RS= -v ORS='\n\n' '/(^|\n)Types:[[:space:]]*deb[[:space:]]*(\n|$)/ && !/URIs:[[:space:]]*cdrom:/ {
      sub(/Types:[[:space:]]*deb[[:space:]]*(\n|$)/, "Types: deb-src\n"); print }' "$f"
done >"$work/deb-src.sources"
if [[ ! -s $work/deb-src.list && ! -s $work/deb-src.sources ]]; then
  echo "deb-src.sh: apt has no \"deb\" entry to take source packages from" >&2
  exit 1
fi
rm -f "$own"/sources.list.d/*
for f in deb-src.list deb-src.sources; do
  [[ ! -s $work/$f ]] || cp "$work/$f" "$own/sources.list.d/$f"
done
# Only the indexes that changed are fetched again: a few KB when none did. Without the network,
# the indexes of the last update serve.
"${apt[@]}" update -qq >"$work/log" 2>&1 || true
if ! "${apt[@]}" source --print-uris libsdl2 >/dev/null 2>&1; then
  cat "$work/log" >&2
  echo "deb-src.sh: apt cannot fetch source packages from the system's archives" >&2
  exit 1
fi
