#!/bin/bash
# The layers' check: a small tree whose host includes the game is refused with that line
# named, one that keeps to its layer passes, and then the project's own tree passes.
root=$1
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
make_tree() {
  mkdir -p "$1/src/host/sdl" "$1/src/host/common"
  printf '#include "pc98/machine.h"\n#include "host/common/x.h"\n#include "host/posix/y.h"\n' \
    > "$1/src/host/sdl/window.cpp"
  printf '#include "pc98/host.h"\n#include "generated.h"\n' > "$1/src/host/common/x.h"
}
make_tree "$work/clean"
out=$(bash "$root/scripts/check_layers.sh" "$work/clean" 2>&1) ||
  { echo "FAIL: a tree that keeps its layers was refused: $out"; exit 1; }
make_tree "$work/upward"
printf '#include "game/options.h"\n' >> "$work/upward/src/host/common/x.h"
out=$(bash "$root/scripts/check_layers.sh" "$work/upward" 2>&1) &&
  { echo "FAIL: host/common including game/ passed: $out"; exit 1; }
[[ $out == *'src/host/common/x.h includes "game/options.h"'* ]] ||
  { echo "FAIL: the upward include was not named: $out"; exit 1; }
bash "$root/scripts/check_layers.sh" "$root"
