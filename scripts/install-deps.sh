#!/usr/bin/env bash
# Installs the Debian packages one purpose needs, and only those that are missing, so
# that running it again costs nothing:
#   install-deps.sh play      build and run the game (scripts/play.sh)
#   install-deps.sh package   play, and what the Debian package and its checks need
#   install-deps.sh web       play's build, and Emscripten and node for the browser build
#   install-deps.sh test      everything: all of the above, the tests and benchmarks (default)
set -euo pipefail

# Building and playing: the compiler, CMake, SDL2, libpng, giflib (the simulation's GIF
# captures), FreeType and the bitmap fonts the glyph table is made from.
play_packages=(
  build-essential cmake pkg-config
  libsdl2-dev libpng-dev libgif-dev libfreetype-dev xfonts-shinonome
)

# The Debian packages: dpkg-buildpackage and debhelper, and the packages' checks.
package_packages=(dpkg-dev debhelper file desktop-file-utils appstream man-db lintian)

# The browser build: Emscripten, and node to run its loader's tools.
web_packages=(emscripten nodejs)

# Testing adds these; append new test tools here.
test_packages=(
  clang-format clang libclang-rt-14-dev
  googletest libgtest-dev libbenchmark-dev
  xvfb xdotool imagemagick x11-utils libx11-dev
  libebur128-dev chromium parallel strace
)

purpose="${1:-test}"
case "$purpose" in
  play) packages=("${play_packages[@]}"); why="to build and play the game" ;;
  package)
    packages=("${play_packages[@]}" "${package_packages[@]}")
    why="to build the game and make and check its Debian package"
    ;;
  web)
    packages=("${play_packages[@]}" "${web_packages[@]}")
    why="to build the game for the browser"
    ;;
  test)
    packages=("${play_packages[@]}" "${package_packages[@]}" "${web_packages[@]}"
              "${test_packages[@]}")
    why="to build everything and run every test"
    ;;
  *)
    echo "usage: install-deps.sh [play|package|web|test]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# The browser tests' tools come from npm, with the committed lock file. Some node builds
# bring npm themselves (and conflict with Debian's npm package).
if [[ $purpose == test ]] && ! command -v npm >/dev/null 2>&1; then
  missing+=(npm)
fi
[ ${#missing[@]} -eq 0 ] && exit 0

install=(env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends
         -o Dpkg::Use-Pty=0 "${missing[@]}")
if [ "$(id -u)" -ne 0 ]; then
  # Without root, sudo when there is one; a Debian installed with a root password has none,
  # and then the player is told the one line to run as root.
  if ! command -v sudo >/dev/null 2>&1; then
    echo "install-deps.sh: ${#missing[@]} Debian packages are missing $why, and there is no sudo." >&2
    echo "Run this script as root, or as root run:" >&2
    echo "  apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
    echo "then run it again as yourself." >&2
    exit 1
  fi
  sudo=(sudo)
else
  sudo=()
fi
echo "Installing ${#missing[@]} Debian packages $why: ${missing[*]}"
# apt and dpkg speak only when something fails: their log is shown then.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { "${sudo[@]}" apt-get update -qq && "${sudo[@]}" "${install[@]}"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "install-deps.sh: installing failed (above)" >&2
  exit 1
fi
