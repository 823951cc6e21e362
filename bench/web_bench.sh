#!/usr/bin/env bash
# The browser build's figures: download size, load time, CPU and pace. Builds the site
# first (scripts/web.sh), then measures it in headless Chromium.
#   bench/web_bench.sh [--quick] [--hints-only]
#   (--quick: only stages 0 and 7 are solved; --hints-only: only the hints' figures)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/game_files.sh"
export TORIKAGO_PICTURE_FILE="$PICTURE_FILE" TORIKAGO_RECORDS_FILE="$RECORDS_FILE"
"$root/scripts/web.sh" >/dev/null
site="$root/build-web/site"
wasm=$(gzip -9c "$site/torikago.wasm" | wc -c)
js=$(gzip -9c "$site/torikago.js" | wc -c)
html=$(gzip -9c "$site/index.html" | wc -c)
echo "gzip -9: torikago.wasm $wasm B, torikago.js $js B, together $(((wasm + js) / 1024)) KiB" \
     "(index.html $html B)"
# What a first visit downloads: the whole site (web/site_files.txt and the service
# worker), the page's files first and the rest, which its worker keeps, after the first
# frame; each file once.
first=0
mapfile -t files < "$root/web/site_files.txt"
for f in "${files[@]}" sw.js; do
  first=$((first + $(gzip -9c "$site/$f" | wc -c)))
done
echo "gzip -9: the whole site, which a first visit is sent, $first B ($((first / 1024)) KiB)"
TORIKAGO_NODE_MODULES=$("$root/scripts/page_test_modules.sh" "$root/build")
export TORIKAGO_NODE_MODULES
node "$root/bench/web_bench.mjs" "$site" "$root/build/apps/torikago-sim" \
  "$root/build/data/${PICTURE_FILE}" "$root/data/${RECORDS_FILE}" "$@"
