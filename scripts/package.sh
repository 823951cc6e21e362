#!/usr/bin/env bash
# Makes the Debian source and binary packages from debian/ with dpkg-buildpackage, in a
# clean copy of the project folder, and checks them: lintian on the .changes, the
# AppStream metainfo, the desktop entry and the manual pages, each with its verdict.
#   package.sh [--check] [OUT_DIR]   (default build-package/)
# The tests are the test command's: the build leaves them out (DEB_BUILD_OPTIONS=nocheck)
# unless --check is given, which installs what they need and runs them at dh_auto_test.
# The same commit always gives the same bytes: SOURCE_DATE_EPOCH, when unset, is the last
# commit's time, or without git the changelog's date.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
check=0
if [[ ${1:-} == --check ]]; then check=1; shift; fi
out="${1:-$root/build-package}"
mkdir -p "$out" && out="$(cd "$out" && pwd)"

if ((check)); then
  "$root/scripts/install-deps.sh" test
else
  "$root/scripts/install-deps.sh" package
  export DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}" DEB_BUILD_PROFILES="nocheck ${DEB_BUILD_PROFILES:-}"
fi
in_git=0
git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1 && in_git=1
if [[ -z ${SOURCE_DATE_EPOCH:-} ]] && ((in_git)); then
  SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct)
  export SOURCE_DATE_EPOCH
fi

# The source as it is (tracked and new files, none that git ignores), without the build
# trees: a source tarball's copy leaves out build*/ and the packaging's work folders.
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
work=$out/source
src=$work/torikago-$version
rm -rf "$work" && mkdir -p "$src"
if ((in_git)); then
  (cd "$root" && git ls-files -z --cached --others --exclude-standard |
     xargs -0 -r sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh |
     tar --null -T - -cf -) | tar -C "$src" -xf -
else
  (cd "$root" && find . -mindepth 1 -maxdepth 1 ! -name 'build*' ! -name 'obj-*' ! -name '.*' -print0 |
     tar --null --exclude=node_modules --exclude=debian/.debhelper -T - -cf -) | tar -C "$src" -xf -
fi

log=$out/build.log
echo "Building the Debian packages of torikago $version$( ((check)) || echo ', tests left to the test command') (the whole log: $log)"
status=0
(cd "$src" && dpkg-buildpackage -us -uc -j"$(nproc)") >"$log" 2>&1 || status=$?
# The steps as they went, from the log.
grep -E '^\s*(dh_auto_[a-z]+|dh_builddeb) |^dpkg-(source|genchanges): info: (building|including)' "$log" |
  sed 's/^ *//; s/^/  /' || true
if ((status != 0)); then
  tail -n 40 "$log" >&2
  echo "package.sh: dpkg-buildpackage failed (status $status); the whole log is $log" >&2
  exit 1
fi
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
rm -f "$out"/torikago[_-]*"$version"*
for f in "$work"/torikago[_-]*"$version"*; do [[ -f $f ]] && cp "$f" "$out/"; done
deb=$out/torikago_${version}_$arch.deb
changes=$out/torikago_${version}_$arch.changes

# The checks, each with its verdict.
failed=0
verdict() { # verdict NAME STATUS DETAILS
  if [[ $2 == 0 ]]; then echo "ok:     $1"; else echo "FAILED: $1"; failed=1; fi
  [[ -z $3 ]] || sed 's/^/          /' <<<"$3"
}
# (As root lintian first says it would rather not be: that line is no finding.)
tags=$(lintian --fail-on error,warning "$changes" 2>&1) && status=0 || status=$?
tags=$(grep -v 'running with root privileges is not recommended' <<<"$tags" || true)
verdict "lintian on $(basename "$changes"): no error, no warning" "$status" "$tags"
unpacked=$work/unpacked
dpkg-deb -x "$deb" "$unpacked"
said=$(appstreamcli validate --no-net "$unpacked"/usr/share/metainfo/*.metainfo.xml 2>&1) && status=0 || status=$?
verdict "appstreamcli validate: the metainfo" "$status" "$(grep -v '^✔\|^Validation was successful' <<<"$said" || true)"
said=$(desktop-file-validate "$unpacked"/usr/share/applications/torikago.desktop 2>&1) && status=0 || status=$?
verdict "desktop-file-validate: the desktop entry" "$status" "$said"
said=""
status=0
for program in "$unpacked"/usr/games/*; do
  page=$unpacked/usr/share/man/man6/${program##*/}.6.gz
  if [[ ! -f $page ]]; then said+="no manual page for ${program##*/}"$'\n'; status=1; continue; fi
  warnings=$(man --warnings -l "$page" 2>&1 >/dev/null)
  [[ -z $warnings ]] || { said+="${page##*/}: $warnings"$'\n'; status=1; }
done
verdict "man --warnings: a clean page for each of $(ls "$unpacked"/usr/games | tr '\n' ' ')" "$status" "${said%$'\n'}"
((failed == 0)) || { echo "package.sh: a check failed (above)" >&2; exit 1; }
echo "The packages are in $out:"
ls "$out"/torikago[_-]*"$version"*.*
