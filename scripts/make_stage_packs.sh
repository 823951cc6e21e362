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
# band and seed of each pack
packs=("easy 1" "medium 2" "hard 3")
out="$root/data/stages"
if ((check)); then
  out="$(mktemp -d)"
  trap 'rm -rf "$out"' EXIT
fi
mkdir -p "$out"
for p in "${packs[@]}"; do
  read -r band seed <<<"$p"
  "$generator" --seed "$seed" --band "$band" --count 10 --threads 2 --output "$out/$band.stages"
  if ((check)); then
    cmp "$out/$band.stages" "$root/data/stages/$band.stages" ||
      { echo "data/stages/$band.stages does not regenerate to the same bytes" >&2; exit 1; }
  fi
done
((check)) && echo "ok: the ready packs regenerate to the same bytes"
exit 0
