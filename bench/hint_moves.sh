#!/bin/bash
# What hints cost a play, stage by stage: torikago-sim solving each stage in its fewest
# moves (torikago-solve's keys, typed at once) with --hints against the same run without,
# side by side (farm-bench, median of 3). The simulation waits no real time, so the
# difference is the hints' own work: the table's build (stopped when the stage is left)
# and the dead-end check after every move; divided by the moves, what a move costs more
# on the game's thread before the table is ready. Along a fewest-move solve the hints
# keep the solve their first search found, so a wandering play costs more than this.
# Peak memory (MB) comes with it.
# Usage: bench/hint_moves.sh [BUILD_DIR]   (needs farm-bench)
set -euo pipefail
build="$(cd "${1:-build}" && pwd)"
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/game_files.sh"
sim=$build/apps/torikago-sim solve=$build/apps/torikago-solve
[[ -x $sim && -x $solve ]] || { echo "build torikago-sim and torikago-solve first" >&2; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$build/data/$PICTURE_FILE" "$dir/"
printf '00000000000000000000' >"$dir/$RECORDS_FILE"
"$solve" | while read -r _ stage _ fewest _ _ _ _ _ keys; do
  stage=${stage%:} fewest=${fewest%,}
  [[ $keys =~ ^[2468]+$ ]] || { echo "no keys for stage $stage" >&2; exit 1; }
  # The solve, Space for the completion's key, then the menu's Q: the records file is put
  # back before every run.
  run=(sh -c "printf 00000000000000000000 >'$dir/$RECORDS_FILE' && \"\$0\" --dir '$dir' --keys '$stage$keys q' \"\$@\"" "$sim")
  farm-bench -n 3 --timeout 600 --vs "${run[*]}" -- "${run[@]}" --hints 2>&1 |
    awk -v s="$stage" -v m="$fewest" '
      /^A wall/ {a = $4} /^B wall/ {b = $4} /^A peak/ {pa = $4} /^B peak/ {pb = $4}
      END {printf "stage %s (%2d moves): %6.2f s with hints, %5.2f s without, %6.1f ms a move more; peak %s against %s\n", s, m, a, b, 1000 * (a - b) / m, pa, pb}'
done
