#!/usr/bin/env bash
# Builds the programs alone (no tests) and makes the Debian package of what
# `cmake --install` installs: package.sh [OUT_DIR] (default build-package/). Prints the
# package's path.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build-package}"
"$root/scripts/install-deps.sh" package
"$root/scripts/build.sh" build-package -DBUILD_TESTING=OFF >/dev/null
mkdir -p "$out"
if ! (cd "$root/build-package" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1); then
  cat "$out/cpack.log" >&2
  exit 1
fi
ls "$out"/torikago_*.deb
