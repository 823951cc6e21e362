#pragma once
// What the programs read alike, for their getopt_long tables: --help (-h) and --version,
// which every program takes, and where the stages come from (--stages, --daily,
// --replay), which the two that play the game take. Each program lists these entries in
// its own table beside its own options.

#include <getopt.h>

#include <cstdio>
#include <optional>
#include <string>

namespace torikago::apps {

// getopt_long's codes for them, clear of every program's own (which start at 1000).
enum SharedOption : int {
  kHelpOption = 'h',
  kVersionOption = 2000,
  kStagesOption,
  kDailyOption,
  kReplayOption,
};

inline constexpr option kHelpEntry{"help", no_argument, nullptr, kHelpOption};
inline constexpr option kVersionEntry{"version", no_argument, nullptr, kVersionOption};
inline constexpr option kStagesEntry{"stages", required_argument, nullptr, kStagesOption};
inline constexpr option kDailyEntry{"daily", no_argument, nullptr, kDailyOption};
inline constexpr option kReplayEntry{"replay", required_argument, nullptr, kReplayOption};

struct HelpOrVersion {
  bool help = false;
  bool version = false;

  // Takes getopt_long's code if it is --help or --version.
  bool take(int code) {
    if (code == kHelpOption) return help = true;
    if (code == kVersionOption) return version = true;
    return false;
  }
  // The usage on standard output for --help, the program's name and version for
  // --version: then the program's exit status (0); nothing when neither was given.
  std::optional<int> answer(const char* program, const std::string& usage) const {
    if (help) {
      std::fputs(usage.c_str(), stdout);
      return 0;
    }
    if (version) {
      std::printf("%s %s\n", program, TORIKAGO_VERSION);
      return 0;
    }
    return std::nullopt;
  }
};

// Where the game's stages come from: a pack file or share code, the stage of the day, or a
// replay, which brings its own stage.
struct StageSource {
  bool stages_given = false;
  std::string stages;  // a pack file or a share code
  bool daily = false;
  std::string replay;  // a replay file or code

  // Takes getopt_long's code (with its argument) if it is one of the three.
  bool take(int code, const char* argument) {
    switch (code) {
      case kStagesOption:
        stages_given = true;
        stages = argument;
        return true;
      case kDailyOption:
        daily = true;
        return true;
      case kReplayOption:
        replay = argument;
        return true;
      default:
        return false;
    }
  }
  // "" or why the two pack sources cannot go together.
  std::string conflict() const {
    return daily && stages_given ? "--daily and --stages together" : "";
  }
};

}  // namespace torikago::apps
