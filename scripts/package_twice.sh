#!/usr/bin/env bash
# Whether the packages are reproducible: makes them twice from the same project folder,
# each in a folder of its own (so at another build path), and compares every file's bytes.
#   package_twice.sh [WORK_DIR]   (default build-package-twice/)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
work="${1:-$root/build-package-twice}"
rm -rf "$work" && mkdir -p "$work"
for run in first second; do
  echo "The $run build:"
  "$root/scripts/package.sh" "$work/$run" | sed 's/^/  /'
done
status=0
for first in "$work"/first/torikago[_-]*.{deb,dsc,tar.xz}; do
  name=${first##*/}
  if cmp -s "$first" "$work/second/$name"; then
    echo "same bytes: $name ($(sha256sum < "$first" | cut -c1-16))"
  else
    echo "DIFFERENT: $name"
    status=1
  fi
done
((status == 0)) && echo "ok: the two builds gave the same bytes"
exit $status
