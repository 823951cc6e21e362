#include "game/option_flags.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace torikago::game {
namespace {

// Every option of the game, in one table: its name, the values it takes (none for a
// switch), its help lines, how a value sets it and how it is written. The flags, the
// settings file, the usage text and what the page's controls show are all made from it.
struct OptionSpec {
  std::string_view name;
  std::string_view values;  // as the usage text spells them; "" for a switch
  std::string_view help;    // lines after the first start with a newline
  std::string (*set)(Options&, std::string_view value);
  std::string (*get)(const Options&);  // the value as a settings file spells it
};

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

template <bool Options::*kField>
std::string set_switch(Options& options, std::string_view value) {
  bool known = false;
  const bool on = switch_value(value, known);
  if (!known) return "(on or off)";
  options.*kField = on;
  return {};
}

template <bool Options::*kField>
std::string get_switch(const Options& options) {
  return options.*kField ? "on" : "off";
}

std::string get_lang(const Options& options) {
  return options.lang == Lang::en ? "en" : "ja";
}

std::string get_speed(const Options& options) {
  return std::to_string(options.speed);
}

std::string set_lang(Options& options, std::string_view value) {
  if (value == "ja") {
    options.lang = Lang::ja;
  } else if (value == "en") {
    options.lang = Lang::en;
  } else {
    return "(ja or en)";
  }
  return {};
}

std::string set_speed(Options& options, std::string_view value) {
  constexpr std::array<std::string_view, 4> kSpeeds = {"1", "2", "4", "8"};
  for (std::size_t i = 0; i < kSpeeds.size(); ++i) {
    if (value == kSpeeds[i]) {
      options.speed = 1 << i;
      return {};
    }
  }
  return "(1, 2, 4 or 8)";
}

constexpr OptionSpec kOptionTable[] = {
    {"lang", "ja|en",
     "the language of the game's texts (default ja; torikago follows the\n"
     "locale and the page the browser: ja for Japanese, en for any other)",
     set_lang, get_lang},
    {"hints", "",
     "H shows the next move of a fewest-move solve; a dead end is told\n"
     "(--hints=off or --no-hints turns it off for the run)",
     set_switch<&Options::hints>, get_switch<&Options::hints>},
    {"target", "", "shows each stage's target number of moves (--no-target: off)",
     set_switch<&Options::target>, get_switch<&Options::target>},
    {"speed", "1|2|4|8", "slides run that many times faster (default 1)", set_speed, get_speed},
    {"redo", "", "F plays again a move B took back, until a new move is made",
     set_switch<&Options::redo>, get_switch<&Options::redo>},
};

const OptionSpec* find_option(std::string_view name) {
  for (const OptionSpec& o : kOptionTable) {
    if (o.name == name) return &o;
  }
  return nullptr;
}

// Each option's lines: the flag and its values in a column of 17, the help beside it.
std::string usage_lines() {
  constexpr std::size_t kFlagColumn = 17;
  std::string out;
  for (const OptionSpec& o : kOptionTable) {
    std::string flag = "--";
    flag.append(o.name);
    if (!o.values.empty()) flag.append(" ").append(o.values);
    flag.resize(std::max(flag.size() + 1, kFlagColumn), ' ');
    out.append("  ").append(flag);
    for (const char c : o.help) {
      out += c;
      if (c == '\n') out += std::string(2 + kFlagColumn, ' ');
    }
    out += '\n';
  }
  return out;
}

const std::string kUsageText = usage_lines();

}  // namespace

const char* const kOptionFlagsUsage = kUsageText.c_str();

std::string set_option(Options& options, std::string_view name, std::string_view value) {
  const OptionSpec* o = find_option(name);
  if (o == nullptr) return "unknown option " + std::string(name);
  const std::string why = o->set(options, value);
  if (why.empty()) return {};
  std::string out = "bad --";
  out.append(name).append(" ").append(value).append(" ").append(why);
  return out;
}

std::vector<std::pair<std::string, std::string>> option_settings(const Options& options) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const OptionSpec& o : kOptionTable) out.emplace_back(o.name, o.get(options));
  return out;
}

std::vector<std::pair<std::string, std::string>> option_choices() {
  std::vector<std::pair<std::string, std::string>> out;
  for (const OptionSpec& o : kOptionTable) out.emplace_back(o.name, o.values);
  return out;
}

std::vector<OptionHelp> option_help() {
  std::vector<OptionHelp> out;
  for (const OptionSpec& o : kOptionTable) out.push_back({o.name, o.values, o.help});
  return out;
}

}  // namespace torikago::game
