#!/bin/bash
# The file-name check on small source trees that are no git checkout, as a source tarball
# is: a clean tree passes, and a stray spelling in a source folder or in a CMakeLists.txt
# anywhere is found, while a build tree's generated files are not read.
root=$1
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
source "$root/scripts/game_files.sh" || exit 1
make_tree() {
  mkdir -p "$1/scripts" "$1/src/pc98" "$1/src/game" "$1/build/generated"
  cp "$root/scripts/game_files.sh" "$1/scripts/"
  cp "$root/src/pc98/game_files.h" "$1/src/pc98/"
  echo 'int main() { return 0; }' > "$1/src/game/main.cpp"
  echo "const char* kName = \"$RECORDS_FILE\";" > "$1/build/generated/names.cpp"
}
check="$root/tests/support/file_names_test.sh"
source "$root/tests/support/expect_check.sh" || exit 1
make_tree "$work/clean"
expect 0 "ok:" "$work/clean"

make_tree "$work/stray_source"
echo "open(\"$PICTURE_FILE\");" > "$work/stray_source/src/game/loader.cpp"
expect 1 "src/game/loader.cpp" "$work/stray_source"

make_tree "$work/stray_cmake"
mkdir -p "$work/stray_cmake/extra"
echo "install(FILES $RECORDS_FILE)" > "$work/stray_cmake/extra/CMakeLists.txt"
expect 1 "extra/CMakeLists.txt" "$work/stray_cmake"

make_tree "$work/no_header"
rm "$work/no_header/src/pc98/game_files.h"
expect 1 "" "$work/no_header"

[[ $failures -eq 0 ]] && echo "ok: the check reads a plain source tree"
exit $((failures > 0))
