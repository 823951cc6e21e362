#!/bin/bash
# The formatter's check: a small tree with one file clang-format would change is refused
# and that file named, and then the project's own tree passes.
root=$1
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src/game"
cp "$root/.clang-format" "$work/"
printf 'int   main( ) {return 0;}\n' > "$work/src/game/messy.cpp"
printf 'int main() {\n  return 0;\n}\n' > "$work/src/game/tidy.cpp"
out=$(bash "$root/scripts/check_format.sh" "$work" 2>&1)
status=$?
if [[ $status -eq 0 || $out != *"src/game/messy.cpp"* || $out == *"tidy.cpp"* ]]; then
  echo "FAIL: a misformatted file was not named alone (status $status): $out"
  exit 1
fi
bash "$root/scripts/check_format.sh" "$root"
