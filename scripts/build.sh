#!/usr/bin/env bash
# Configures and builds one of CMakePresets.json's trees:
#   build.sh PRESET [extra cmake args...] [-- targets...]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="$1"; shift
configure=(); targets=()
while (($#)); do
  if [[ "$1" == -- ]]; then shift; targets=(--target "$@"); break; fi
  configure+=("$1"); shift
done
cmake --preset "$preset" "${configure[@]}" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)" "${targets[@]}"
