#!/usr/bin/env bash
# A catalogue of generated stages, one stage per seed, made in shards under GNU parallel:
#   generate.sh --seeds A-B --band BAND --shards K --output FILE
#               [--jobs J] [--sshlogin LOGINS] [--work DIR] [--generator PROGRAM]
# Each shard is one torikago-generate process over its own seed range; parallel runs them
# here or over ssh (--sshlogin, as parallel takes it: "4/host1,8/host2,:" for this one
# too), logs them in DIR/joblog and, run again, resumes where it stopped (--resume). The
# shards are merged in order with the repeats left out: the result is byte for byte what
# one process over A-B writes. docs/generate.md runs the same shard command on a cluster.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seeds="" band="" shards="" output="" jobs="" sshlogin="" work=""
generator="$root/build/apps/torikago-generate"
usage() {
  sed -n '2,3p' "$0" >&2
  exit 2
}
while [[ $# -gt 0 ]]; do
  case "$1" in
    --seeds) seeds="${2:?}"; shift 2 ;;
    --band) band="${2:?}"; shift 2 ;;
    --shards) shards="${2:?}"; shift 2 ;;
    --output) output="${2:?}"; shift 2 ;;
    --jobs) jobs="${2:?}"; shift 2 ;;
    --sshlogin) sshlogin="${2:?}"; shift 2 ;;
    --work) work="${2:?}"; shift 2 ;;
    --generator) generator="${2:?}"; shift 2 ;;
    *) usage ;;
  esac
done
[[ -n "$seeds" && -n "$band" && -n "$shards" && -n "$output" ]] || usage
[[ "$seeds" =~ ^([0-9]+)-([0-9]+)$ ]] || { echo "generate.sh: bad --seeds $seeds" >&2; exit 2; }
first=${BASH_REMATCH[1]} last=${BASH_REMATCH[2]}
[[ "$shards" =~ ^[1-9][0-9]*$ ]] || { echo "generate.sh: bad --shards $shards" >&2; exit 2; }
((first <= last)) || { echo "generate.sh: bad --seeds $seeds" >&2; exit 2; }
command -v parallel >/dev/null || { echo "generate.sh: needs GNU parallel (Debian: parallel)" >&2; exit 1; }
[[ -x "$generator" ]] || { echo "generate.sh: no $generator: build first" >&2; exit 1; }
[[ -n "$work" ]] || work="$output.shards"
mkdir -p "$work"

# The shards' seed ranges, as even as whole numbers allow, one line each: "A-B".
count=$((last - first + 1))
((shards <= count)) || shards=$count
ranges="$work/ranges"
: > "$ranges"
for ((k = 0; k < shards; k++)); do
  a=$((first + count * k / shards))
  b=$((first + count * (k + 1) / shards - 1))
  echo "$a-$b" >> "$ranges"
done

# Each shard writes its stages to standard output, which parallel brings back to
# $work/shard.<n> (also from another host); one thread a shard, as many shards at once as
# there are jobs.
args=(--joblog "$work/joblog" --resume --halt now,fail=1 --results "$work/shard.{#}")
[[ -n "$jobs" ]] && args+=(--jobs "$jobs")
[[ -n "$sshlogin" ]] && args+=(--sshlogin "$sshlogin")
parallel "${args[@]}" "$generator" --seeds {} --band "$band" --threads 1 :::: "$ranges" \
  >/dev/null

shard_files=()
for ((n = 1; n <= shards; n++)); do shard_files+=("$work/shard.$n"); done
"$generator" --merge --output "$output" "${shard_files[@]}"
echo "generate.sh: $(grep -c '^name: ' "$output") stages from seeds $seeds in $output"
