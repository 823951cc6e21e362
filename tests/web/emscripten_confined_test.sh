#!/bin/bash
# Emscripten is the browser host's business: only src/host/web includes its headers; the
# page's main (apps/torikago_web.cpp) reaches it only through the host's own header.
root=$1
pattern='#[[:space:]]*include[[:space:]]*[<"]emscripten(/[A-Za-z0-9_]+)?\.h[>"]'
found=$(grep -rnE "$pattern" "$root/src" "$root/apps" "$root/tools" | grep -v "^$root/src/host/web/")
if [[ -n "$found" ]]; then
  echo "Emscripten included outside src/host/web:"
  echo "$found"
  exit 1
fi
# The pattern itself must find the host's own includes, or it would pass on anything.
grep -rqE "$pattern" "$root/src/host/web" || { echo "the check finds no Emscripten include at all"; exit 1; }
echo "ok: Emscripten is included only in src/host/web"
