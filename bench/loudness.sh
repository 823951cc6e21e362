#!/bin/bash
# How loud the game's tune is: a minute of stage 0's music from torikago-sim's WAV,
# through the loudness meter (EBU R 128 integrated loudness and true peak).
# Usage: bench/loudness.sh [BUILD_DIR]   (default: build)
set -euo pipefail
BUILD=$(cd "${1:-build}" && pwd)
SOURCE=$(cd "$(dirname "$0")/.." && pwd)
source "$SOURCE/scripts/game_files.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/torikago-loudness.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$BUILD/data/${PICTURE_FILE}" "$SOURCE/data/${RECORDS_FILE}" "$work/"
# Stage 0, then a minute of its looping tune; back at the menu the script has run dry
# (status 3).
status=0
"$BUILD/apps/torikago-sim" --dir "$work" --keys "0<wait 60000>m" --wav "$work/tune.wav" \
  >/dev/null || status=$?
[[ $status == 3 ]] || { echo "torikago-sim ended with $status" >&2; exit 1; }
"$BUILD/bench/loudness" "$work/tune.wav"
