#!/usr/bin/env bash
# Installs the page tests' npm modules (puppeteer-core, axe-core) from the committed lock
# file into a build tree, so that the tests themselves run with no network:
#   page_test_modules.sh BUILD_DIR     (the test command does it for build/)
# Prints the folder; does nothing when the modules there were installed from this lock file.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
[[ $# -eq 1 ]] || { echo "usage: page_test_modules.sh BUILD_DIR" >&2; exit 2; }
modules="$(cd "$1" && pwd)/tests/web/npm"
stamp="$modules/node_modules/.installed-from-lock"
if ! cmp -s "$root/tests/web/package-lock.json" "$stamp" 2>/dev/null; then
  echo >&2 "Installing the page tests' npm modules from tests/web/package-lock.json into $modules"
  mkdir -p "$modules"
  cp "$root/tests/web/package.json" "$root/tests/web/package-lock.json" "$modules/"
  (cd "$modules" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$root/tests/web/package-lock.json" "$stamp"
fi
echo "$modules/node_modules"
