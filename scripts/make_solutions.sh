#!/usr/bin/env bash
# Records the fewest-move solve of every stage as an animated GIF in docs/solutions/:
# torikago-solve finds the keys, torikago-sim plays them from a fresh records file and
# writes every frame it shows. A picture over 1 MB is made again with faster slides
# (--speed 2, then 4), so that none grows past that. Run it after building
# (scripts/build.sh test).
#   make_solutions.sh [BUILD_DIR]     (default: build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/game_files.sh"
build="$root/${1:-build}"
out="$root/docs/solutions"
mkdir -p "$out"
run="$(mktemp -d)"
trap 'rm -rf "$run"' EXIT
cp "$build/data/${PICTURE_FILE}" "$run/"

"$build/apps/torikago-solve" | while read -r _ stage _ fewest _ _ _ _ _ keys; do
  stage="${stage%:}"
  # The stage's digit, then its solve typed ahead; the run ends at the completion's key
  # wait, whose screen stands last.
  gif="$out/stage_$stage.gif"
  for speed in 1 2 4; do
    cp "$root/data/${RECORDS_FILE}" "$run/"
    status=0
    "$build/apps/torikago-sim" --dir "$run" --keys "$stage$keys" --speed "$speed" \
      --gif "$gif" || status=$?
    [ "$status" -eq 3 ] || { echo "stage $stage: torikago-sim ended with $status" >&2; exit 1; }
    [ "$(stat -c %s "$gif")" -le 1048576 ] && break
  done
  echo "stage $stage: ${fewest%,} moves, speed $speed, $(stat -c %s "$gif") bytes"
done
