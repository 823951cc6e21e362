#!/usr/bin/env bash
# Runs every fuzz target at once for SECONDS each (a long run, by hand):
#   fuzz/run.sh SECONDS [BUILD_FOLDER]      (default folder: build-fuzz)
# Builds the targets with Clang first. Each target's corpus grows in
# BUILD_FOLDER/fuzz/corpus/NAME from its seeds and is kept for the next run; findings
# land in BUILD_FOLDER/fuzz/findings/ and the log of each run in BUILD_FOLDER/fuzz/NAME.log.
# Prints the executions and findings of each target; exits non-zero if any found a fault.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:?usage: fuzz/run.sh SECONDS [BUILD_FOLDER]}"
build="$root/${2:-build-fuzz}"
targets=(picture_file records records_import settings key_script game stage_pack replay play_rules)

(cd "$root" && cmake --preset fuzz -B "$build" >/dev/null)
cmake --build "$build" --target fuzz_targets -j "$(nproc)"

out="$build/fuzz"
mkdir -p "$out/findings"
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$out/corpus/$t"
  seeds=("$out/seeds/$t" "$root/fuzz/seeds/$t")
  existing=()
  for s in "${seeds[@]}"; do [ -d "$s" ] && existing+=("$s"); done
  # Keep going past a finding, so one fault does not hide the next.
  "$out/${t}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -artifact_prefix="$out/findings/$t-" "$out/corpus/$t" "${existing[@]}" \
    >"$out/$t.log" 2>&1 &
  pids+=($!)
done
for p in "${pids[@]}"; do wait "$p" || true; done

status=0
printf '%-14s %12s %9s %8s\n' target executions corpus findings
for t in "${targets[@]}"; do
  # In fork mode each report line carries the executions so far; the last one counts.
  execs="$(grep -o 'exec/s: [0-9]*\|#[0-9]*' "$out/$t.log" | grep -o '^#[0-9]*' | tail -1 | tr -d '#')"
  found="$(find "$out/findings" -name "$t-*" | wc -l)"
  corpus="$(find "$out/corpus/$t" -type f | wc -l)"
  printf '%-14s %12s %9s %8s\n' "$t" "${execs:-?}" "$corpus" "$found"
  [ "$found" -eq 0 ] || status=1
done
exit "$status"
