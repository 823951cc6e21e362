// The game's options by name, as the settings file and the page spell them.

#include "game/option_flags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace torikago::game {
namespace {

// A settings file gives the same names with text values.
TEST(SetOption, TakesTheSettingsFileSpellings) {
  Options o;
  EXPECT_EQ(set_option(o, "hints", "on"), "");
  EXPECT_EQ(set_option(o, "target", "1"), "");
  EXPECT_EQ(set_option(o, "lang", "en"), "");
  EXPECT_EQ(set_option(o, "speed", "2"), "");
  EXPECT_TRUE(o.hints && o.target && o.lang == Lang::en && o.speed == 2);
  EXPECT_EQ(set_option(o, "hints", "off"), "");
  EXPECT_FALSE(o.hints);
  EXPECT_EQ(set_option(o, "target", "maybe"), "bad --target maybe (on or off)");
  EXPECT_EQ(set_option(o, "volume", "3"), "unknown option volume");
  EXPECT_TRUE(o.target);  // a refused value changes nothing
}

// What the page's controls are shown: every option written as a settings file spells it,
// which set_option takes back to the same options.
TEST(OptionSettings, WritesEveryOptionAsTheSettingsFileTakesIt) {
  using Settings = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(
      option_settings(Options{}),
      (Settings{
          {"lang", "ja"}, {"hints", "off"}, {"target", "off"}, {"speed", "1"}, {"redo", "off"}}));
  const Options chosen{true, Lang::en, true, 8, true};
  const Settings written = option_settings(chosen);
  EXPECT_EQ(
      written,
      (Settings{
          {"lang", "en"}, {"hints", "on"}, {"target", "on"}, {"speed", "8"}, {"redo", "on"}}));
  Options back;
  for (const auto& [name, value] : written) ASSERT_EQ(set_option(back, name, value), "") << name;
  EXPECT_EQ(back, chosen);
  // The page's menus offer an option's choices: each of them is taken.
  for (const auto& [name, values] : option_choices()) {
    std::size_t from = 0;
    for (std::size_t bar; !values.empty(); from = bar + 1) {
      bar = values.find('|', from);
      Options o;
      EXPECT_EQ(set_option(o, name, values.substr(from, bar - from)), "") << name;
      if (bar == std::string::npos) break;
    }
  }
}

}  // namespace
}  // namespace torikago::game
