#!/bin/bash
# The game's two file names have one home, src/pc98/game_files.h: the build reads them
# from it (cmake/game_files.cmake), the scripts too (scripts/game_files.sh) and the page
# gets them from the build. Outside the header only the tests that pin a text the player
# reads (a warning naming the file) spell them. It reads the source tree as it lies, so it
# works on a source tarball as well as on a checkout.
root=$1
source "$root/scripts/game_files.sh" || exit 1
allowed=(
  src/pc98/game_files.h
  tests/draw/picture_file_test.cpp
  tests/draw/text_test.cpp
  tests/game/startup_test.cpp
  tests/game/completion_test.cpp
)
cd "$root" || exit 1
[[ -f src/pc98/game_files.h ]] || { echo "no src/pc98/game_files.h in $root"; exit 1; }
# The source folders, and every CMakeLists.txt outside the build trees and the packaging's
# own work folders (debian/ holds only what dpkg-buildpackage made or reads).
sources() {
  local dir
  for dir in src apps tools web scripts bench fuzz tests packaging data cmake; do
    [[ -d $dir ]] && find "$dir" -name node_modules -prune -o -type f -print
  done
  find . -mindepth 1 \( -name '.*' -o -name 'build*' -o -name 'obj-*' -o -name debian -o -name node_modules \) \
       -prune -o -name CMakeLists.txt -type f -print | sed 's|^\./||'
}
found=$(sources | sort -u | grep -v -x -F "${allowed[@]/#/-e}" |
        xargs -r -d '\n' grep -l -F -e "$PICTURE_FILE" -e "$RECORDS_FILE" 2>/dev/null)
if [[ -n $found ]]; then
  echo "files that spell the game's file names instead of taking them from their home:"
  echo "$found"
  exit 1
fi
echo "ok: $PICTURE_FILE and $RECORDS_FILE are spelled only in their home and in the tests of visible texts"
