#!/usr/bin/env bash
# Installs the Debian packages that are missing: "deps.sh play" those of packages.txt the game
# needs, "deps.sh test" all of packages.txt, "deps.sh only NAME..." the ones named (the Windows
# and browser builds' own tools). apt's own output is shown only when it fails.
set -euo pipefail
cd "$(dirname "$0")/.."
names=()
if [[ ${1:-play} == only ]]; then
  names=("${@:2}")
else
  while read -r name tag; do
    [[ -z "$name" || "$name" == \#* ]] && continue
    [[ "$tag" == test && "${1:-play}" != test ]] && continue
    names+=("$name")
  done < packages.txt
fi
want=()
for name in "${names[@]}"; do
  dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q 'install ok installed' || want+=("$name")
done
[[ ${#want[@]} -eq 0 ]] && exit 0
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
