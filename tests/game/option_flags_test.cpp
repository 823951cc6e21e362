// The game's option flags as the programs take them from their command lines.

#include "game/option_flags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace torikago::game {
namespace {

struct FlagCase {
  const char* name;
  std::vector<std::string> args;
  Options want;
  std::vector<std::string> rest;
};

Options with(bool hints, Lang lang, bool target, int speed) {
  return Options{hints, lang, target, speed};
}

class TakesFlags : public ::testing::TestWithParam<FlagCase> {};

TEST_P(TakesFlags, SetsTheOptionsAndLeavesTheRestInOrder) {
  const FlagCase& c = GetParam();
  std::vector<std::string> args = c.args;
  Options o;
  ASSERT_EQ(take_option_flags(args, o), "");
  EXPECT_EQ(o.hints, c.want.hints);
  EXPECT_EQ(o.lang, c.want.lang);
  EXPECT_EQ(o.target, c.want.target);
  EXPECT_EQ(o.speed, c.want.speed);
  EXPECT_EQ(args, c.rest);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, TakesFlags,
    ::testing::Values(
        FlagCase{"None", {"--keys", "q"}, Options{}, {"--keys", "q"}},
        FlagCase{"All",
                 {"--lang", "en", "--keys", "8", "--hints", "--target", "--speed", "8"},
                 with(true, Lang::en, true, 8),
                 {"--keys", "8"}},
        FlagCase{"JoinedValues", {"--speed=2", "--lang=ja"}, with(false, Lang::ja, false, 2), {}},
        FlagCase{"LastWins", {"--speed", "4", "--speed", "1"}, Options{}, {}},
        // A flag's value that looks like a flag is still its value, and "--" ends the flags.
        FlagCase{"AfterDoubleDash", {"--", "--hints"}, Options{}, {"--", "--hints"}},
        FlagCase{"SimilarNamesAreNotOurs",
                 {"--hint", "--speedy", "-h", "--"},
                 Options{},
                 {"--hint", "--speedy", "-h", "--"}}),
    [](const auto& run) { return std::string(run.param.name); });

struct BadCase {
  const char* name;
  std::vector<std::string> args;
  const char* error;
};

class RefusesFlags : public ::testing::TestWithParam<BadCase> {};

TEST_P(RefusesFlags, SaysWhy) {
  std::vector<std::string> args = GetParam().args;
  const std::vector<std::string> before = args;
  Options o;
  EXPECT_EQ(take_option_flags(args, o), GetParam().error);
  EXPECT_EQ(args, before);  // nothing half-taken
}

INSTANTIATE_TEST_SUITE_P(
    Flags, RefusesFlags,
    ::testing::Values(BadCase{"SpeedThree", {"--speed", "3"}, "bad --speed 3 (1, 2, 4 or 8)"},
                      BadCase{"SpeedZero", {"--speed=0"}, "bad --speed 0 (1, 2, 4 or 8)"},
                      BadCase{"SpeedMissing", {"--speed"}, "--speed needs a value"},
                      BadCase{"LangFrench", {"--lang", "fr"}, "bad --lang fr (ja or en)"},
                      BadCase{
                          "SwitchWithBadValue", {"--hints=maybe"}, "bad --hints maybe (on or off)"},
                      BadCase{"SwitchWithEmptyValue", {"--target="}, "bad --target= (on or off)"},
                      BadCase{"OffFormWithValue", {"--no-hints=yes"}, "--no-hints takes no value"}),
    [](const auto& run) { return std::string(run.param.name); });

// A flag turns off for its run what the settings file turned on, both ways it can be said;
// an off form of an option with a value is none of ours.
TEST(TakesFlags, TurnsASwitchOffOrOnForTheRun) {
  const struct {
    std::vector<std::string> args;
    bool hints, target;
    std::vector<std::string> rest;
  } cases[] = {
      {{"--hints=off", "--no-target"}, false, false, {}},
      {{"--no-hints", "--target=on"}, false, true, {}},
      {{"--hints=yes", "--target=0"}, true, false, {}},
      {{"--no-speed", "--no-lang"}, true, true, {"--no-speed", "--no-lang"}},
  };
  for (const auto& c : cases) {
    Options o;
    o.hints = o.target = true;  // as a settings file set them
    std::vector<std::string> args = c.args;
    ASSERT_EQ(take_option_flags(args, o), "") << c.args[0];
    EXPECT_EQ(o.hints, c.hints) << c.args[0];
    EXPECT_EQ(o.target, c.target) << c.args[0];
    EXPECT_EQ(args, c.rest) << c.args[0];
  }
}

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
