#!/usr/bin/env bash
# Installs the Debian packages that are missing: "deps.sh TAG..." those of packages.txt that carry
# one of the tags, each the name of a script that needs them (game, the lines without a tag: the
# game's own build; test, deb, test-deb, fuzz, perf, web, test-windows: see packages.txt), so that
# each script installs what it uses and no more; "deps.sh only NAME..." the ones named (the
# Windows and browser builds' own tools). "play" is another name for "game". apt's own output is
# shown only when it fails. "deps.sh --missing ..." prints the missing ones instead, a line each.
set -euo pipefail
cd "$(dirname "$0")/.."
print=
[[ ${1:-} == --missing ]] && { print=yes; shift; }
names=()
if [[ ${1:-game} == only ]]; then
  names=("${@:2}")
else
  wanted=" ${*:-game} "
  wanted=${wanted// play / game }
  seen=" "
  while read -r name tags; do
    [[ -z "$name" || "$name" == \#* ]] && continue
    seen+="${tags:-game} "
    for tag in ${tags:-game}; do
      if [[ $wanted == *" $tag "* ]]; then
        names+=("$name")
        break
      fi
    done
  done < packages.txt
  # A misspelt tag would install nothing, and the script would fail later for want of a tool.
  for tag in $wanted; do
    [[ $seen == *" $tag "* ]] || { echo "deps.sh: no package in packages.txt is tagged $tag" >&2; exit 2; }
  done
fi
want=()
for name in "${names[@]}"; do
  dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q 'install ok installed' || want+=("$name")
done
[[ ${#want[@]} -eq 0 ]] && exit 0
[[ -z $print ]] || { printf '%s\n' "${want[@]}"; exit 0; }
echo "Installing ${#want[@]} Debian packages with apt: ${want[*]}"
echo "(apt downloads and installs them now, quietly: on a fresh system this takes several minutes)"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# Another build may be installing at the same time: wait for apt's locks rather than fail. apt
# waits for dpkg's by itself, not for those of its package lists and downloads: while one of those
# is held, the step is tried again, for up to ten minutes.
apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
for try in $(seq 120); do
  { "${apt[@]}" update -qq && "${apt[@]}" install -y -qq --no-install-recommends "${want[@]}"; } >"$log" 2>&1 && exit 0
  [[ $try -lt 120 ]] && grep -q '^E: Could not get lock' "$log" || break
  sleep 5
done
cat "$log" >&2
echo "deps.sh: could not install ${want[*]}" >&2
exit 1
