// The game's options as the programs read them: entries of the program's own getopt_long
// table, read in the one pass that reads its other arguments.

#include "args/game_flags.h"

#include <getopt.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace torikago::apps {
namespace {

using game::Lang;
using game::Options;

struct Read {
  std::string error;
  Options options;                // the flags set over `start`
  std::vector<std::string> rest;  // the program's own --keys values, then what is left
};

// Reads args as a program does: its own --keys with a value, the game's flags, one pass.
Read read(const std::vector<std::string>& args, Options start = {}) {
  enum { kKeys = 1 };
  GameFlags flags;
  std::vector<option> table = {{"keys", required_argument, nullptr, kKeys}};
  table.insert(table.end(), flags.entries().begin(), flags.entries().end());
  table.push_back({nullptr, 0, nullptr, 0});
  std::vector<std::string> words{"program"};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(words.size());
  Read r;
  opterr = 0;
  optind = 1;
  for (int c; (c = getopt_long(argc, argv.data(), "+:", table.data(), nullptr)) != -1;) {
    if (c == ':' || c == '?') {
      r.error = flags.refused(c, optopt).value_or("not a game flag: " + words[optind - 1]);
      return r;
    }
    if (auto why = flags.take(c, optarg)) {
      if (!why->empty()) {
        r.error = *why;
        return r;
      }
    } else {
      r.rest.push_back(optarg);
    }
  }
  for (int i = optind; i < argc; ++i) r.rest.push_back(words[static_cast<std::size_t>(i)]);
  flags.set_over(start);
  r.options = start;
  return r;
}

Options with(bool hints, Lang lang, bool target, int speed, bool redo = false) {
  return Options{hints, lang, target, speed, redo};
}

TEST(GameFlags, SetTheOptionsAndLeaveTheProgramsOwnInOrder) {
  const struct {
    std::vector<std::string> args;
    Options want;
    std::vector<std::string> rest;
  } cases[] = {
      {{"--keys", "q"}, Options{}, {"q"}},
      {{"--lang", "en", "--keys", "8", "--hints", "--target", "--speed", "8", "--redo"},
       with(true, Lang::en, true, 8, true),
       {"8"}},
      {{"--speed=2", "--lang=ja"}, with(false, Lang::ja, false, 2), {}},
      {{"--speed", "4", "--speed", "1"}, Options{}, {}},  // the last wins
      // A value that looks like a flag is still the value it follows.
      {{"--keys", "--hints"}, Options{}, {"--hints"}},
      // "--" ends the flags.
      {{"--", "--hints"}, Options{}, {"--hints"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const Read r = read(c.args);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options, c.want);
    EXPECT_EQ(r.rest, c.rest);
  }
}

TEST(GameFlags, RefuseWithTheReason) {
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--speed", "3"}, "bad --speed 3 (1, 2, 4 or 8)"},
      {{"--speed=0"}, "bad --speed 0 (1, 2, 4 or 8)"},
      {{"--speed"}, "--speed needs a value"},
      {{"--lang", "fr"}, "bad --lang fr (ja or en)"},
      {{"--hints=maybe"}, "bad --hints maybe (on or off)"},
      {{"--target="}, "bad --target= (on or off)"},
      {{"--no-hints=yes"}, "--no-hints takes no value"},
      // An off form is only a switch's, and a name no option has is none of theirs.
      {{"--no-speed"}, "not a game flag: --no-speed"},
      {{"--speedy", "2"}, "not a game flag: --speedy"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    EXPECT_EQ(read(c.args).error, c.error);
  }
}

// A flag turns off for its run what the settings file turned on, both ways it can be said.
TEST(GameFlags, TurnASwitchOffOrOnOverTheSettings) {
  const struct {
    std::vector<std::string> args;
    bool hints, target;
  } cases[] = {
      {{"--hints=off", "--no-target"}, false, false},
      {{"--no-hints", "--target=on"}, false, true},
      {{"--hints=yes", "--target=0"}, true, false},
      {{}, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    Options settings;
    settings.hints = settings.target = true;
    const Read r = read(c.args, settings);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.hints, c.hints);
    EXPECT_EQ(r.options.target, c.target);
  }
}

}  // namespace
}  // namespace torikago::apps
