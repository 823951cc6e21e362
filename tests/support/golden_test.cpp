// The golden pictures' one rule for rewriting: only TORIKAGO_REGEN_GOLDEN=1 rewrites the
// reference; any other value compares and reports the difference, leaving it alone.

#include "support/golden.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/files.h"
#include "support/temp_folder.h"

namespace torikago::testing {
namespace {

struct RegenCase {
  const char* value;  // nullptr: unset
  bool rewrites;
};

TEST(GoldenPictures, OnlyTheValueOneRewritesTheReference) {
  const sim::Image reference{2, 1, {0x000000u, 0xFFFFFFu}};
  const sim::Image drawn{2, 1, {0x000000u, 0x00FF00u}};
  for (const RegenCase& c : {RegenCase{nullptr, false}, RegenCase{"", false}, RegenCase{"0", false},
                             RegenCase{"yes", false}, RegenCase{"1", true}}) {
    SCOPED_TRACE(c.value ? c.value : "unset");
    TempFolder source("golden");
    std::filesystem::create_directories(source.path() / "tests/golden");
    const std::string path = (source.path() / "tests/golden/sample.png").string();
    ASSERT_EQ(sim::write_png(reference, path), "");
    const std::string before = read_file(path);

    ScopedEnv at_source("TORIKAGO_SOURCE", source.path().c_str());
    ScopedEnv regen("TORIKAGO_REGEN_GOLDEN", c.value);
    if (c.rewrites) {
      expect_golden(drawn, "sample.png");
      EXPECT_NE(read_file(path), before);
    } else {
      EXPECT_NONFATAL_FAILURE(expect_golden(drawn, "sample.png"), "first at (1, 0)");
      EXPECT_EQ(read_file(path), before);
    }
  }
}

}  // namespace
}  // namespace torikago::testing
