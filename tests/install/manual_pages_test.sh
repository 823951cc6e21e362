#!/bin/bash
# Every option a program's --help names is in its manual page as the build makes it.
#   manual_pages_test.sh BUILD_TREE
build=$1
failures=0
for program in torikago torikago-sim torikago-solve torikago-generate; do
  page=$build/packaging/man/$program.6
  [[ -s $page ]] || { echo "FAIL: no page $page"; failures=$((failures + 1)); continue; }
  usage=$("$build/apps/$program" --help) || { echo "FAIL: $program --help: status $?"; exit 1; }
  options=$(grep -o -- '--[a-z][a-z-]*[a-z]' <<<"$usage" | sort -u)
  [[ -n $options ]] || { echo "FAIL: $program --help names no option"; exit 1; }
  before=$failures
  for option in $options; do
    # The page spells a hyphen as roff's minus, \-.
    spelled=${option//-/\\-}
    if ! grep -qE -- "$(sed 's/\\/\\\\/g' <<<"$spelled")([^a-z\\\\]|\\\\fR|\\\\f|$)" "$page"; then
      echo "FAIL: $program --help names $option, its page $page does not"
      failures=$((failures + 1))
    fi
  done
  ((failures > before)) || echo "ok: $program: $(wc -w <<<"$options") options"
done
exit $((failures > 0))
