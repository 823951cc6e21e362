#!/bin/bash
# Every shell example of the README, run. The examples that set a machine up (the play,
# test, web and package commands and the package's installation) would install Debian
# packages, build for minutes or be this very test run: for those the commands must
# parse, the scripts they name must exist, and the play command's set-up must accept its
# purpose. Every other example runs for real, from a copy of the project folder's layout,
# and must end with status 0.
# Needs TORIKAGO_SOURCE and TORIKAGO_BUILD.
set -u
die() {
  echo "FAIL: $*" >&2
  exit 1
}

WORK=$(mktemp -d "${TMPDIR:-/tmp}/torikago-readme.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
awk -v dir="$WORK" '
  /^```sh$/ { n++; file = sprintf("%s/example.%02d.sh", dir, n); inside = 1; next }
  /^```$/ && inside { inside = 0; close(file); next }
  inside { print > file }
' "$TORIKAGO_SOURCE/README.md"
examples=("$WORK"/example.*.sh)
((${#examples[@]} >= 5)) || die "only ${#examples[@]} examples found in the README"

# The project folder as the examples see it: its scripts and data, and this build as build/.
project=$WORK/project
mkdir -p "$project"
ln -s "$TORIKAGO_SOURCE/scripts" "$project/scripts"
ln -s "$TORIKAGO_SOURCE/data" "$project/data"
ln -s "$TORIKAGO_BUILD" "$project/build"

ran=0
for example in "${examples[@]}"; do
  bash -n "$example" || die "does not parse: $(cat "$example")"
  if grep -qE 'scripts/(play|test|web|package)\.sh|apt(-get)? install' "$example"; then
    for script in $(grep -oE 'scripts/[a-z-]+\.sh' "$example"); do
      [[ -f "$TORIKAGO_SOURCE/$script" ]] || die "the README names a missing $script"
      bash -n "$TORIKAGO_SOURCE/$script" || die "$script does not parse"
    done
    if grep -q 'scripts/play.sh' "$example"; then
      grep -qE 'install-deps.sh"? play' "$TORIKAGO_SOURCE/scripts/play.sh" ||
        die "the play command does not install for playing only"
      bash "$TORIKAGO_SOURCE/scripts/install-deps.sh" play >/dev/null 2>&1 ||
        die "install-deps.sh play fails here"
    fi
    continue
  fi
  (cd "$project" && bash -e "$example") >"$WORK/out" 2>&1 ||
    die "example ended with status $?: $(cat "$example")
$(cat "$WORK/out")"
  ran=$((ran + 1))
done
((ran >= 1)) || die "no example ran"
[[ -s "$project/solved.png" ]] || die "the torikago-sim example left no solved.png"
echo "ok: ${#examples[@]} examples, $ran run for real"
