#!/bin/bash
# The layers' check: a small tree whose host includes the game, or whose machine names it,
# is refused with that line named, one that keeps to its layers passes, and then the
# project's own tree passes.
root=$1
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
make_tree() {
  mkdir -p "$1/src/host/sdl" "$1/src/host/common" "$1/src/pc98"
  printf '#include "pc98/time.h"\nstruct Host { virtual void wait(); };\n' > "$1/src/pc98/host.h"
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
make_tree "$work/machine"
printf 'struct FinishedPlay { int stage; };\n' >> "$work/machine/src/pc98/host.h"
printf '#include "game/options.h"\nvoid f(game::Options);\n' > "$work/machine/src/pc98/m.cpp"
out=$(bash "$root/scripts/check_layers.sh" "$work/machine" 2>&1) &&
  { echo "FAIL: a machine naming the game passed: $out"; exit 1; }
for said in 'src/pc98/host.h names the game' 'src/pc98/m.cpp includes "game/options.h"' \
            'src/pc98/m.cpp names the game'; do
  [[ $out == *"$said"* ]] || { echo "FAIL: not told \"$said\": $out"; exit 1; }
done
bash "$root/scripts/check_layers.sh" "$root"
