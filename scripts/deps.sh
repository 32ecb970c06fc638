#!/usr/bin/env bash
# Installs the Debian packages of packages.txt that are missing: "deps.sh play" those the game
# needs, "deps.sh test" all of them.
set -euo pipefail
cd "$(dirname "$0")/.."
want=()
while read -r name tag; do
  [[ -z "$name" || "$name" == \#* ]] && continue
  [[ "$tag" == test && "${1:-play}" != test ]] && continue
  dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q 'install ok installed' || want+=("$name")
done < packages.txt
[[ ${#want[@]} -eq 0 ]] && exit 0
echo "Installing: ${want[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${want[@]}"
