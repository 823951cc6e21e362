#!/bin/bash
# scripts/generate.sh on four local shards under GNU parallel gives byte for byte the
# catalogue of one process over the same seeds, and run again it resumes from its job log.
set -euo pipefail
root=$1 build=$2
generator="$build/apps/torikago-generate"
work=$(mktemp -d "${TMPDIR:-/tmp}/torikago-shards.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$generator" --seeds 500-523 --band easy --threads 2 --output "$work/one.stages"
bash "$root/scripts/generate.sh" --seeds 500-523 --band easy --shards 4 --jobs 2 \
  --generator "$generator" --work "$work/shards" --output "$work/sharded.stages"
cmp "$work/one.stages" "$work/sharded.stages"
[[ $(grep -c '^name: ' "$work/one.stages") -ge 18 ]] || { echo "too few stages"; exit 1; }
[[ $(tail -n +2 "$work/shards/joblog" | wc -l) -eq 4 ]] || { echo "not four jobs"; exit 1; }
# Again: every shard is in the job log, so none runs twice, and the result is the same.
bash "$root/scripts/generate.sh" --seeds 500-523 --band easy --shards 4 --jobs 2 \
  --generator "$generator" --work "$work/shards" --output "$work/again.stages"
[[ $(tail -n +2 "$work/shards/joblog" | wc -l) -eq 4 ]] || { echo "a shard ran twice"; exit 1; }
cmp "$work/one.stages" "$work/again.stages"
echo "ok: four shards merged are one process's catalogue"
