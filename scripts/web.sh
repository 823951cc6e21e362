#!/usr/bin/env bash
# Builds the game for the browser: installs what is missing, builds the native generators
# (build-tools/), cross-builds with Emscripten (build-web/), and leaves a static site in
# build-web/site/ (index.html, torikago.js, torikago.wasm, and the app's manifest, icons
# and service worker) that any web server can host.
#   web.sh                 build the site
#   web.sh --serve         build it, then serve it on 127.0.0.1 and print the address: on
#                          port TORIKAGO_PORT (8098 by default), or the next free one
#                          after it when another program holds that
#   web.sh --tools TREE    take the generators from a native tree already built (the test
#                          command's build/) instead of building build-tools/
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
serve=0
tools=""
usage() { echo "usage: web.sh [--serve] [--tools NATIVE_TREE]" >&2; exit 2; }
while (($#)); do
  case "$1" in
    --serve) serve=1 ;;
    --tools) [[ $# -ge 2 ]] || usage; tools="$2"; shift ;;
    *) usage ;;
  esac
  shift
done

"$root/scripts/install-deps.sh" web

# The generators run natively; the cross build imports them from a native tree of its own
# that builds them alone (no tests: the web list has no test tools).
if [[ -z "$tools" ]]; then
  "$root/scripts/build.sh" tools -- make_glyphs make_pictures make_icons
  tools="$root/build-tools"
fi
[[ -s "$tools/torikago-tools.cmake" ]] || { echo "web.sh: $tools has no generators" >&2; exit 1; }

# The web preset: Emscripten's toolchain, its node modules found, and node without its own
# fetch for Emscripten's loader.
"$root/scripts/build.sh" web -DTORIKAGO_NATIVE_TOOLS="$tools/torikago-tools.cmake"

site="$root/build-web/site"
# The site is exactly its listed files and the service worker.
mapfile -t files < "$root/web/site_files.txt"
files+=(sw.js)
extra=$(find "$site" -mindepth 1 $(printf -- '-not -name %s ' "${files[@]}"))
for file in "${files[@]}"; do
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
