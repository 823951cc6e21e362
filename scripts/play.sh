#!/usr/bin/env bash
# Installs what playing needs, builds the programs alone (no tests, no benchmarks) and
# starts the game. The game makes its own run folder ready: the picture file refreshed,
# the best-moves file copied only when none exists, so a rebuild never wipes the
# player's records.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" play
"$root/scripts/build.sh" play
exec "$root/build/apps/torikago" "$@"
