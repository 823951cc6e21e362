#!/bin/bash
# The game's two file names have one home, src/pc98/game_files.h: the build reads them
# from it (cmake/game_files.cmake), the scripts too (scripts/game_files.sh) and the page
# gets them from the build. Outside the header only the tests that pin a text the player
# reads (a warning naming the file) spell them.
root=$1
source "$root/scripts/game_files.sh"
allowed=(
  src/pc98/game_files.h
  tests/draw/picture_file_test.cpp
  tests/draw/text_test.cpp
  tests/game/startup_test.cpp
  tests/game/completion_test.cpp
)
cd "$root" || exit 1
found=$(git ls-files -- src apps tools web scripts bench fuzz tests packaging data cmake \
          CMakeLists.txt '*CMakeLists.txt' |
        grep -v -x -F "${allowed[@]/#/-e}" |
        xargs grep -l -F -e "$PICTURE_FILE" -e "$RECORDS_FILE" 2>/dev/null)
[[ -n $(git ls-files -- src/pc98/game_files.h) ]] || { echo "no game_files.h in git"; exit 1; }
if [[ -n $found ]]; then
  echo "files that spell the game's file names instead of taking them from their home:"
  echo "$found"
  exit 1
fi
echo "ok: $PICTURE_FILE and $RECORDS_FILE are spelled only in their home and in the tests of visible texts"
