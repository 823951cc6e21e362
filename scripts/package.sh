#!/usr/bin/env bash
# Builds the programs alone (no tests) and makes the Debian package of what
# `cmake --install` installs: package.sh [OUT_DIR] (default build-package/). Prints the
# package's path.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build-package}"
"$root/scripts/install-deps.sh" package
# Debian's hardening flags (fortified functions, stack protector, read-only relocations
# bound now), on top of the release build's own.
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
"$root/scripts/build.sh" package \
  "-DCMAKE_CXX_FLAGS=$(flags CPPFLAGS) $(flags CXXFLAGS)" "-DCMAKE_C_FLAGS=$(flags CPPFLAGS) $(flags CFLAGS)" \
  "-DCMAKE_EXE_LINKER_FLAGS=$(flags LDFLAGS)" >/dev/null
# The compilers' names in .comment are of no use to a player's program.
for program in "$root"/build-package/apps/torikago "$root"/build-package/apps/torikago-*; do
  objcopy --remove-section=.comment "$program"
done
mkdir -p "$out"
if ! (cd "$root/build-package" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1); then
  cat "$out/cpack.log" >&2
  exit 1
fi
ls "$out"/torikago_*.deb
