// The page address's settings, as the browser build's options come from them.

#include "host/web/page_settings.h"

#include <gtest/gtest.h>

namespace torikago::host {
namespace {

using Settings = std::vector<std::pair<std::string, std::string>>;

TEST(PageSettings, SplitsNamesAndValuesInOrder) {
  const struct {
    const char* query;
    Settings expected;
  } cases[] = {
      {"", {}},
      {"hints=on&lang=en&speed=4", {{"hints", "on"}, {"lang", "en"}, {"speed", "4"}}},
      {"target", {{"target", ""}}},                           // a bare switch
      {"&&speed=2&", {{"speed", "2"}}},                       // empty items are skipped
      {"lang=e%6E&x=a+b", {{"lang", "en"}, {"x", "a b"}}},    // escapes decoded
      {"speed=%4&q=%zz1", {{"speed", "%4"}, {"q", "%zz1"}}},  // broken escapes kept
      {"a=b=c", {{"a", "b=c"}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(split_settings(c.query), c.expected) << c.query;
  }
}

}  // namespace
}  // namespace torikago::host
