#!/usr/bin/env bash
# The ready packs in data/stages/, made by torikago-generate from fixed seeds:
#   make_stage_packs.sh [BUILD_DIR]            write them again
#   make_stage_packs.sh --check [BUILD_DIR]    check that they regenerate to the same bytes
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
check=0
if [[ "${1:-}" == "--check" ]]; then
  check=1
  shift
fi
build="${1:-$root/build}"
generator="$build/apps/torikago-generate"
[[ -x "$generator" ]] || { echo "make_stage_packs.sh: no $generator: build first" >&2; exit 1; }
# name, band and seed of each pack: the three bands, then the journey of a hundred stages,
# ten packs from easy to expert whose bands do not overlap, so that no stage of one pack
# can repeat a stage of another (a repeat has the same fewest moves)
packs=("easy easy 1" "medium medium 2" "hard hard 3"
  "journey-1 6-8 101" "journey-2 9-11 102" "journey-3 12-14 103" "journey-4 15-18 104"
  "journey-5 19-22 105" "journey-6 23-26 106" "journey-7 27-30/30 107" "journey-8 31-35/30 108"
  "journey-9 36-41/30 109" "journey-10 42-48/30 110")
out="$root/data/stages"
if ((check)); then
  out="$(mktemp -d)"
  trap 'rm -rf "$out"' EXIT
fi
mkdir -p "$out"
for p in "${packs[@]}"; do
  read -r name band seed <<<"$p"
  "$generator" --seed "$seed" --band "$band" --count 10 --threads 2 --output "$out/$name.stages"
  if ((check)); then
    cmp "$out/$name.stages" "$root/data/stages/$name.stages" ||
      { echo "data/stages/$name.stages does not regenerate to the same bytes" >&2; exit 1; }
  fi
done
# The journey's hundred stages are a hundred puzzles, none of them a built-in stage: a merge
# of them all leaves none out.
journey=()
for n in $(seq 1 10); do journey+=("$out/journey-$n.stages"); done
kept=$("$generator" --merge --threads 2 --output /dev/stdout "${journey[@]}" | grep -c '^name: ')
((kept == 100)) || { echo "the journey holds $kept different stages, not 100" >&2; exit 1; }
((check)) && echo "ok: the ready packs regenerate to the same bytes"
exit 0
