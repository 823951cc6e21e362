#!/usr/bin/env bash
# One short fixed run of a fuzz target over its seeds, for the test command:
# short_run.sh TARGET RUNS SEED_FOLDER...
# New inputs go to a scratch corpus that is thrown away; a finding is kept next to the
# target (crash-*, leak-*, timeout-*) and fails the test.
set -euo pipefail
target="$1" runs="$2"
shift 2
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
seeds=()
for s in "$@"; do [ -d "$s" ] && seeds+=("$s"); done
exec "$target" -runs="$runs" -seed=1 -timeout=10 -rss_limit_mb=1024 \
  -artifact_prefix="$(dirname "$target")/" "$scratch" "${seeds[@]}"
