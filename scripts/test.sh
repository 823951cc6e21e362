#!/usr/bin/env bash
# Builds and runs every test twice: a plain Release build, then the same suite
# under AddressSanitizer and UndefinedBehaviorSanitizer; then the fuzz targets' short
# runs in a Clang build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"

"$root/scripts/build.sh" test
# The browser build, for the page tests of the plain run; its generators are the plain
# tree's.
"$root/scripts/web.sh" --tools "$root/build"
# The page tests' npm modules, from the committed lock file into the build tree: the tests
# themselves run with no network.
"$root/scripts/page_test_modules.sh" "$root/build" >/dev/null
# The tests run offline: npm is pointed at a registry that is not there, so a test that
# fetched its modules would fail here rather than on a machine without the network.
offline=(env npm_config_registry=http://127.0.0.1:9)
(cd "$root/build" && "${offline[@]}" ctest --output-on-failure -j "$(nproc)")

# The benchmarks measure the plain build only: the sanitizer tree leaves them out.
"$root/scripts/build.sh" sanitize
source "$root/scripts/sanitizer_options.sh"
(cd "$root/build-asan" && "${offline[@]}" ctest --output-on-failure -j "$(nproc)")

# The fuzz targets' short runs, in a Clang build of their own (fuzz/run.sh runs them long).
"$root/scripts/build.sh" fuzz -- fuzz_targets
(cd "$root/build-fuzz" && ctest --output-on-failure -L fuzz -j "$(nproc)")
