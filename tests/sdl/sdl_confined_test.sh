#!/bin/bash
# SDL is the desktop host's business: only src/host/sdl includes it; the game's main
# (apps/torikago.cpp) reaches it only through the host's own header.
root=$1
found=$(grep -rnE '#[[:space:]]*include[[:space:]]*[<"](SDL2/)?SDL[_A-Za-z0-9]*\.h[>"]' \
  "$root/src" "$root/apps" "$root/tools" | grep -v "^$root/src/host/sdl/")
if [[ -n "$found" ]]; then
  echo "SDL included outside src/host/sdl:"
  echo "$found"
  exit 1
fi
# The pattern itself must find the host's own includes, or it would pass on anything.
grep -rqE '#[[:space:]]*include[[:space:]]*[<"](SDL2/)?SDL[_A-Za-z0-9]*\.h[>"]' \
  "$root/src/host/sdl" || { echo "the check finds no SDL include at all"; exit 1; }
echo "ok: SDL is included only in src/host/sdl"
