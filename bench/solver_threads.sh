#!/bin/bash
# torikago-solve's time for all ten stages on 1, 2, 4, 8 and 15 threads and on its
# default, side by side with one thread (wall time, processor time, peak memory), on a
# quiet machine and then with a busy loop on every processor (a shared machine whose
# processors other work holds). Given a second build (the previous one), one thread of
# each is timed side by side first, quiet and loaded. Each pair of commands runs in turn,
# A B A B ..., after a warm-up; the medians are quoted, the ratios pair by pair.
# Usage: bench/solver_threads.sh [BUILD_DIR [PREVIOUS_BUILD_DIR]]   (RUNS=7 by default)
set -euo pipefail
solve="$(cd "${1:-build}" && pwd)/apps/torikago-solve"
[[ -x "$solve" ]] || { echo "build torikago-solve first" >&2; exit 1; }
previous=""
if [[ $# -ge 2 ]]; then
  previous="$(cd "$2" && pwd)/apps/torikago-solve"
  [[ -x "$previous" ]] || { echo "no torikago-solve in $2" >&2; exit 1; }
fi
runs="${RUNS:-7}"
times=$(mktemp)
trap 'rm -f "$times"' EXIT
once() {  # prints "wall cpu peak_kb" of one run of the command
  /usr/bin/time -f '%e %U %S %M' -o "$times" "$@" >/dev/null
  awk '{print $1, $2 + $3, $4}' "$times"
}
median() { sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
pair() {  # LABEL, B's command (one string), A's command...
  local label="$1" b="$2" table
  shift 2
  once "$@" >/dev/null
  table=$(for _ in $(seq "$runs"); do
    echo "$(once "$@") $(once $b)"
  done)
  printf '%-28s wall %s s, %s of B, cpu %s of B, peak %s MiB\n' "$label" \
    "$(awk '{print $1}' <<<"$table" | median)" \
    "$(awk '{print $1 / $4}' <<<"$table" | median)" \
    "$(awk '{print $2 / $5}' <<<"$table" | median)" \
    "$(awk '{printf "%.1f\n", $3 / 1024}' <<<"$table" | median)"
}
curve() {
  if [[ -n "$previous" ]]; then
    pair "$1, 1 thread vs previous" "$previous --threads=1" "$solve" --threads=1
  fi
  for t in 1 2 4 8 15 default; do
    local args=()
    [[ $t == default ]] || args=(--threads="$t")
    pair "$1, $t vs 1 thread" "$solve --threads=1" "$solve" "${args[@]}"
  done
}
curve quiet
busy=()
for _ in $(seq "$(nproc)"); do (while :; do :; done) & busy+=($!); done
trap 'kill "${busy[@]}" 2>/dev/null; rm -f "$times"' EXIT
curve loaded
