#!/usr/bin/env bash
# Installs the Debian packages one purpose needs, and only those that are missing, so
# that running it again costs nothing:
#   install-deps.sh play   building and running the game
#   install-deps.sh test   everything: building, testing, benchmarks, packaging (default)
set -euo pipefail

# Building and playing: the compiler, CMake, SDL2, libpng, giflib, FreeType and the bitmap fonts
# the glyph table is made from.
play_packages=(
  build-essential cmake pkg-config
  libsdl2-dev libpng-dev libgif-dev libfreetype-dev xfonts-shinonome
)

# Testing adds these; append new test tools here.
test_packages=(
  clang-format clang libclang-rt-14-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool imagemagick x11-utils libx11-dev sox
  desktop-file-utils appstream man-db lintian dpkg-dev libebur128-dev
  emscripten chromium nodejs parallel
)

case "${1:-test}" in
  play) packages=("${play_packages[@]}") ;;
  test) packages=("${play_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: install-deps.sh [play|test]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# Some node builds bring npm themselves (and conflict with Debian's npm package).
command -v npm >/dev/null 2>&1 || missing+=(npm)
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
