#!/usr/bin/env bash
# Builds the game for the browser: installs what is missing, builds the native generators
# (build-tools/), cross-builds with Emscripten (build-web/), and leaves a static site in
# build-web/site/ (index.html, torikago.js, torikago.wasm, and the app's manifest, icons
# and service worker) that any web server can host.
#   web.sh           build the site
#   web.sh --serve   build it, then serve it on 127.0.0.1 and print the address
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
serve=0
case "${1:-}" in
  "") ;;
  --serve) serve=1 ;;
  *) echo "usage: web.sh [--serve]" >&2; exit 2 ;;
esac

"$root/scripts/install-deps.sh" web

# The generators run natively; the cross build imports them from a native tree of its own
# that builds them alone (no tests: the web list has no test tools).
cmake -S "$root" -B "$root/build-tools" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$root/build-tools" -j "$(nproc)" --target make_glyphs make_pictures make_icons

# Debian's Emscripten needs its node modules found, and node must not load its own fetch
# for Emscripten's loader.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S "$root" -B "$root/build-web" -DCMAKE_BUILD_TYPE=Release \
  -DTORIKAGO_NATIVE_TOOLS="$root/build-tools/torikago-tools.cmake" \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node;--no-experimental-fetch" >/dev/null
cmake --build "$root/build-web" -j "$(nproc)"

site="$root/build-web/site"
extra=$(find "$site" -mindepth 1 -not -name index.html -not -name torikago.js \
  -not -name torikago.wasm -not -name sw.js -not -name manifest.webmanifest \
  -not -name 'icon-180.png' -not -name 'icon-192.png' -not -name 'icon-512.png' \
  -not -name 'icon-maskable-512.png' -not -name editor.html -not -name editor.js \
  -not -name editor_worker.js -not -name torikago-editor.js -not -name torikago-editor.wasm)
for file in index.html torikago.js torikago.wasm sw.js manifest.webmanifest icon-180.png \
  icon-192.png icon-512.png icon-maskable-512.png editor.html editor.js editor_worker.js \
  torikago-editor.js torikago-editor.wasm; do
  [[ -s "$site/$file" ]] || { echo "web.sh: $site/$file is missing" >&2; exit 1; }
done
if [[ -n "$extra" ]]; then
  echo "web.sh: unexpected files in $site:" >&2
  echo "$extra" >&2
  exit 1
fi
echo "The site is in $site"

if [[ $serve -eq 1 ]]; then
  exec node "$root/tests/web/static_server.mjs" "$site" "${TORIKAGO_PORT:-8098}"
fi
