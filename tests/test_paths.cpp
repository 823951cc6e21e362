// Tells every test where the source and build trees are, through the environment, so
// that a test and the programs it starts find the same files. A value already set by
// the caller wins.

#include <cstdlib>

namespace {

const bool kPathsSet = [] {
  setenv("TORIKAGO_SOURCE", TORIKAGO_SOURCE_DIR, 0);
  setenv("TORIKAGO_BUILD", TORIKAGO_BUILD_DIR, 0);
  return true;
}();

}  // namespace
