#!/bin/bash
# The browser test: the site that scripts/web.sh built, in headless Chromium, against
# torikago-sim. Its node modules were installed into the build tree from the committed lock
# file before the tests (scripts/page_test_modules.sh): a test run needs no network.
#   page_test.sh --modules BUILD_DIR                the modules are there, from this lock file
#   page_test.sh SITE_DIR TORIKAGO_SIM BUILD_DIR [FILE [GROUP]]
# FILE names one file of page/ (a feature's tests), GROUP one describe block of it;
# without them every file runs.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
source "$root/scripts/game_files.sh"
modules_ready() {
  local modules="$1/tests/web/npm/node_modules"
  if ! cmp -s "$here/package-lock.json" "$modules/.installed-from-lock" 2>/dev/null; then
    echo "the page tests' npm modules are not installed from tests/web/package-lock.json in $1:"
    echo "run scripts/page_test_modules.sh $1 (the test command does)"
    exit 1
  fi
  export TORIKAGO_NODE_MODULES="$modules"
}
if [[ ${1:-} == --modules ]]; then
  modules_ready "$2"
  echo "ok: the page tests' npm modules are in $TORIKAGO_NODE_MODULES"
  exit 0
fi
site=$1 sim=$2 build=$3 file=${4:-} group=${5:-}
if [[ ! -f "$site/index.html" || ! -f "$site/torikago.wasm" ]]; then
  echo "no site in $site: build it with scripts/web.sh"
  exit 1
fi
modules_ready "$build"
pattern=()
# A describe block's name, whole: its tests run, no other group's.
[[ -n $group ]] && pattern=("--test-name-pattern=^${group}\$")
export TORIKAGO_SITE="$site" TORIKAGO_SIM="$sim"
export TORIKAGO_PICTURE_FILE="$PICTURE_FILE" TORIKAGO_RECORDS_FILE="$RECORDS_FILE"
export TORIKAGO_PICTURES="$build/data/${PICTURE_FILE}" TORIKAGO_FRESH="$root/data/${RECORDS_FILE}"
export TORIKAGO_FAILURES="$build/tests/web/failures${group:+/${group// /_}}"
rm -rf "$TORIKAGO_FAILURES"
cd "$here"
files=(page/*.test.mjs)
[[ -n $file ]] && files=("page/$file")
exec node --test --test-concurrency=1 "${pattern[@]}" ${TORIKAGO_PAGE_TEST_ARGS:-} "${files[@]}"
