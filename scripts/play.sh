#!/usr/bin/env bash
# Builds the game and starts it in the player's run folder. The picture file is
# refreshed on every start; the best-moves file is copied only when none exists,
# so a rebuild never wipes the player's records.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" build

run="${XDG_DATA_HOME:-$HOME/.local/share}/torikago"
mkdir -p "$run"
cp "$root/build/data/SEMUDTE.DTA" "$run/SEMUDTE.DTA"
[ -e "$run/SEMUDTS.DTA" ] || cp "$root/data/SEMUDTS.DTA" "$run/SEMUDTS.DTA"
cd "$run"
exec "$root/build/apps/torikago"
