#!/bin/bash
# torikago-solve's time for all ten stages on 1, 2, 4, 8 and 15 threads and on its
# default, side by side with one thread, on a quiet machine and then with a busy loop
# on every processor (a shared machine whose processors other work holds).
# Usage: bench/solver_threads.sh [BUILD_DIR]   (needs farm-bench)
set -euo pipefail
solve="$(cd "${1:-build}" && pwd)/apps/torikago-solve"
[[ -x "$solve" ]] || { echo "build torikago-solve first" >&2; exit 1; }
curve() {
  for t in 1 2 4 8 15 default; do
    local args=()
    [[ $t == default ]] || args=(--threads="$t")
    printf '%-22s ' "$1, $t"
    farm-bench -n 5 --vs "$solve --threads=1" -- "$solve" "${args[@]}" 2>&1 |
      awk '/A wall/ {a = $4} /A\/B wall/ {r = $4} END {printf "wall %s s, %s of one thread\n", a, r}'
  done
}
curve quiet
busy=()
for _ in $(seq "$(nproc)"); do (while :; do :; done) & busy+=($!); done
trap 'kill "${busy[@]}" 2>/dev/null' EXIT
curve loaded
