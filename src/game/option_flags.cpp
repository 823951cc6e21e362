#include "game/option_flags.h"

#include <array>
#include <cstddef>
#include <utility>

namespace torikago::game {
namespace {

// A switch's text value; false with `known` cleared when it is none of the spellings.
bool switch_value(std::string_view value, bool& known) {
  known = true;
  for (std::string_view on : {"", "on", "yes", "true", "1"}) {
    if (value == on) return true;
  }
  for (std::string_view off : {"off", "no", "false", "0"}) {
    if (value == off) return false;
  }
  known = false;
  return false;
}

bool takes_value(std::string_view name) {
  return name == "lang" || name == "speed";
}

bool is_option(std::string_view name) {
  return takes_value(name) || name == "hints" || name == "target" || name == "redo";
}

}  // namespace

const char* const kOptionFlagsUsage =
    "  --lang ja|en     the language of the game's texts (default ja)\n"
    "  --hints          H shows the next move of a fewest-move solve; a dead end is told\n"
    "                   (--hints=off or --no-hints turns it off for the run)\n"
    "  --target         shows each stage's target number of moves (--no-target: off)\n"
    "  --speed 1|2|4|8  slides run that many times faster (default 1)\n"
    "  --redo           F plays again a move B took back, until a new move is made\n";

std::string set_option(Options& options, std::string_view name, std::string_view value) {
  if (name == "lang") {
    if (value == "ja") {
      options.lang = Lang::ja;
    } else if (value == "en") {
      options.lang = Lang::en;
    } else {
      return "bad --lang " + std::string(value) + " (ja or en)";
    }
    return {};
  }
  if (name == "speed") {
    constexpr std::array<std::string_view, 4> kSpeeds = {"1", "2", "4", "8"};
    for (std::size_t i = 0; i < kSpeeds.size(); ++i) {
      if (value == kSpeeds[i]) {
        options.speed = 1 << i;
        return {};
      }
    }
    return "bad --speed " + std::string(value) + " (1, 2, 4 or 8)";
  }
  if (name == "hints" || name == "target" || name == "redo") {
    bool known = false;
    const bool on = switch_value(value, known);
    if (!known) return "bad --" + std::string(name) + " " + std::string(value) + " (on or off)";
    (name == "hints" ? options.hints : name == "target" ? options.target : options.redo) = on;
    return {};
  }
  return "unknown option " + std::string(name);
}

std::string take_option_flags(std::vector<std::string>& args, Options& options) {
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {
      rest.insert(rest.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
      break;
    }
    if (arg.size() < 3 || arg.compare(0, 2, "--") != 0) {
      rest.push_back(arg);
      continue;
    }
    const std::string_view body = std::string_view(arg).substr(2);
    const std::size_t equals = body.find('=');
    std::string_view name = body.substr(0, equals);
    // A switch's off form, so that a flag can turn off what the settings file turns on.
    const bool negated =
        name.starts_with("no-") && is_option(name.substr(3)) && !takes_value(name.substr(3));
    if (negated) {
      if (equals != std::string_view::npos) return "--" + std::string(name) + " takes no value";
      if (std::string error = set_option(options, name.substr(3), "off"); !error.empty()) {
        return error;
      }
      continue;
    }
    if (!is_option(name)) {
      rest.push_back(arg);
      continue;
    }
    std::string value;
    if (equals != std::string_view::npos) {
      // A switch takes its value only joined (--hints=off): a separate word is not its.
      value = std::string(body.substr(equals + 1));
      if (!takes_value(name) && value.empty())
        return "bad --" + std::string(name) + "= (on or off)";
    } else if (takes_value(name)) {
      if (i + 1 == args.size()) return "--" + std::string(name) + " needs a value";
      value = args[++i];
    }
    if (std::string error = set_option(options, name, value); !error.empty()) return error;
  }
  args = std::move(rest);
  return {};
}

}  // namespace torikago::game
