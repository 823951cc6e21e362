#!/usr/bin/env bash
# Checks that the running program's whole state has one holder:  check_flow_parts.sh [ROOT]
# - `struct Program` is defined in src/game/game.cpp only, where run_program holds it;
# - no function takes a Program (by reference, pointer or value): each routine of the flow
#   takes the parts it uses. Its own deleted copy operations are the one exception.
# Reads the folders of sources, never a build tree, so a plain tree (no git checkout) is
# checked the same way.
set -uo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root" || exit 1
[[ -f src/game/game.cpp ]] || { echo "check_flow_parts: no src/game/game.cpp under $root" >&2; exit 1; }
folders=()
for folder in apps bench fuzz src tests tools; do [[ -d $folder ]] && folders+=("$folder"); done
bad=()
while IFS= read -r line; do
  [[ ${line%%:*} == src/game/game.cpp ]] || bad+=("${line%%:*} defines the program whole")
done < <(grep -rHnE '^\s*(struct|class)\s+Program\b\s*[{:]' "${folders[@]}" \
           --include='*.cpp' --include='*.h')
grep -qE '^\s*struct\s+Program\b' src/game/game.cpp ||
  bad+=("src/game/game.cpp does not define the program whole (struct Program)")
while IFS= read -r line; do
  bad+=("a routine takes the program whole: ${line}")
done < <(grep -rHnE '\bProgram\s*[&*]|[(,]\s*(const\s+)?Program\s+[A-Za-z_]' "${folders[@]}" \
           --include='*.cpp' --include='*.h' | grep -vE '=\s*delete\s*;')
if ((${#bad[@]})); then
  printf '%s\n' "${bad[@]}"
  exit 1
fi
echo "ok: run_program alone holds the program whole; every routine takes its parts"
