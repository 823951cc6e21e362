#!/usr/bin/env bash
# Checks the arrows the design draws between the source folders, by their #include lines:
#   check_layers.sh [ROOT]
# - a host (src/host/NAME) implements the machine: it includes pc98/, its own folder and
#   host/common, and the desktop and the simulation the POSIX services (host/posix), which
#   are their platform's; nothing of the game above them;
# - host/common and host/posix include pc98/ and their own folder only;
# - the machine (src/pc98) includes only itself and names no type of the game's layers
#   (game::, board::, solver::, stages::, replay::, draw::, sound::, generate::).
# Reads the sources only, so a plain tree (no git checkout) is checked the same way.
set -uo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root" || exit 1
found=0
bad=()
for folder in src/host/*/; do
  name=$(basename "$folder")
  allowed="pc98|host/$name|host/common"
  [[ $name == sdl || $name == sim ]] && allowed+="|host/posix"
  while IFS= read -r line; do
    found=1
    file=${line%%:*}
    included=$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"${line#*:}")
    # A name with no folder is generated beside the host's own build files.
    [[ $included == */* ]] || continue
    grep -qE "^($allowed)/" <<<"$included" || bad+=("$file includes \"$included\"")
  done < <(grep -rHE '^\s*#\s*include\s*"' "$folder" --include='*.cpp' --include='*.h' |
           sed -E 's/^([^:]+):\s*#\s*include\s*/\1:#include /')
done
((found)) || { echo "check_layers: no host sources under $root/src/host" >&2; exit 1; }
[[ -d src/pc98 ]] || { echo "check_layers: no machine sources under $root/src/pc98" >&2; exit 1; }
while IFS= read -r line; do
  bad+=("${line%%:*} includes ${line#*#include }")
done < <(grep -rHE '^\s*#\s*include\s*"[^"]*/' src/pc98 --include='*.cpp' --include='*.h' |
         grep -vE '#\s*include\s*"pc98/')
while IFS= read -r line; do
  bad+=("${line%%:*} names the game: ${line#*:}")
done < <(grep -rHnoE '\b(game|board|solver|stages|replay|draw|sound|generate)::[A-Za-z_]+|\bFinishedPlay\b' \
           src/pc98 --include='*.cpp' --include='*.h')
if ((${#bad[@]})); then
  printf 'above its layer: %s\n' "${bad[@]}"
  exit 1
fi
echo "ok: the machine names nothing of the game; the hosts include only the machine, their own folders and their platform's"
