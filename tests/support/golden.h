#pragma once
// Golden pictures: an image compared pixel for pixel with its reference in tests/golden.
// After a deliberate change of what is drawn, TORIKAGO_REGEN_GOLDEN=1 - that value and no
// other - rewrites the references before comparing:
//   TORIKAGO_REGEN_GOLDEN=1 ctest --test-dir build -R Golden

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "host/sim/captures.h"

namespace torikago::testing {

// Whether the variable's value asks for rewriting; unset, empty, "0" or anything but "1"
// compares.
inline bool regenerating_golden(const char* value) {
  return value != nullptr && std::string_view(value) == "1";
}
inline bool regenerating_golden() {
  return regenerating_golden(std::getenv("TORIKAGO_REGEN_GOLDEN"));
}

// A file of the source tree, as the test was told where that is.
inline std::filesystem::path source_path(std::string_view relative) {
  const char* source = std::getenv("TORIKAGO_SOURCE");
  return std::filesystem::path(source != nullptr ? source : TORIKAGO_SOURCE_DIR) / relative;
}

inline std::filesystem::path golden_path(std::string_view name) {
  return source_path("tests/golden") / name;
}

// Expects the image to be the golden picture `name`, naming the first pixel that differs.
inline void expect_golden(const sim::Image& got, std::string_view name) {
  const std::string path = golden_path(name).string();
  if (regenerating_golden()) {
    ASSERT_EQ(sim::write_png(got, path), "");
  }
  sim::Image want;
  ASSERT_EQ(sim::read_png(path, want), "")
      << "no golden picture; make it with TORIKAGO_REGEN_GOLDEN=1";
  ASSERT_EQ(want.width, got.width) << path;
  ASSERT_EQ(want.height, got.height) << path;
  long differ = 0;
  std::size_t first = 0;
  for (std::size_t i = 0; i < got.rgb.size(); ++i) {
    if (got.rgb[i] != want.rgb[i] && differ++ == 0) first = i;
  }
  const auto w = static_cast<std::size_t>(got.width);
  EXPECT_EQ(differ, 0) << path << ": first at (" << first % w << ", " << first / w << ")";
}

}  // namespace torikago::testing
