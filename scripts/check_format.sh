#!/usr/bin/env bash
# Checks that every C++ file of a source tree is as clang-format (the tree's .clang-format)
# leaves it, and names each one that is not:  check_format.sh [ROOT]
# Reads the folders of sources, never a build tree, so a plain tree (no git checkout)
# is checked the same way.
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"
mapfile -t files < <(find apps bench fuzz src tests tools -type d -name node_modules -prune -o \
                       -type f \( -name '*.cpp' -o -name '*.h' \) -print 2>/dev/null | sort)
[[ ${#files[@]} -gt 0 ]] || { echo "check_format: no C++ files under $root" >&2; exit 1; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! clang-format --dry-run --Werror "${files[@]}" 2>"$log"; then
  grep -oE '^[^ :]+\.(cpp|h):[0-9]+:[0-9]+: ' "$log" | cut -d: -f1 | sort -u | sed 's/^/not formatted: /'
  echo "check_format: run clang-format -i on the files above" >&2
  exit 1
fi
echo "ok: ${#files[@]} C++ files formatted"
