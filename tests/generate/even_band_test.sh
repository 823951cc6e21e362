#!/bin/bash
# A catalogue of 200 hard stages spreads over its band: no fewest-moves count holds more
# than a quarter of it, and no two neighbouring counts a third (the floor and the count
# above it are where candidates land by themselves).
set -euo pipefail
build=$1
out=$(mktemp "${TMPDIR:-/tmp}/torikago-band.XXXXXX")
trap 'rm -f "$out"' EXIT
"$build/apps/torikago-generate" --seeds 1-200 --band hard --output "$out"
grep -o '^; fewest [0-9]*' "$out" | awk '
  { n++; count[$3]++ }
  END {
    if (n < 195) { print "only " n " stages"; exit 1 }
    for (f = 25; f <= 40; f++) {
      if (4 * count[f] > n) { print f " moves: " count[f] " of " n; bad = 1 }
      if (3 * (count[f] + count[f + 1]) > n) {
        print f " and " f + 1 " moves: " count[f] + count[f + 1] " of " n; bad = 1
      }
    }
    if (bad) exit 1
    print "ok: " n " hard stages spread over their band"
  }'
