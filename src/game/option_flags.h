#pragma once
// The game's options, one table for every program that runs the game and for the
// settings file:  --lang ja|en   --hints   --target   --speed 1|2|4|8   --redo
// (the programs read them as flags with apps/args/game_flags.h: a switch may be given a
// joined value, --hints=off, or its off form, --no-hints, so that a flag wins over the
// settings file either way).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/options.h"

namespace torikago::game {

// The flags' lines for a program's usage text, each starting with two spaces.
extern const char* const kOptionFlagsUsage;

// Sets one option by its name without dashes ("lang", "hints", "target", "speed", "redo")
// from a text value, as a settings file holds it. The switches take "", "on"/"off",
// "yes"/"no", "true"/"false" or "1"/"0". Returns "" or why the value is refused; an
// unknown name is refused too.
std::string set_option(Options& options, std::string_view name, std::string_view value);

// Every option's name and value as a settings file spells them ("lang", "en"; "hints",
// "off"; "speed", "4"), in the table's order: set_option takes each back as it is.
std::vector<std::pair<std::string, std::string>> option_settings(const Options& options);

// Every option's name and the values it takes as the usage text spells them ("lang",
// "ja|en"; "speed", "1|2|4|8"; a switch's is "").
std::vector<std::pair<std::string, std::string>> option_choices();

// Every option as the usage text and the manual pages show it: its name, the values it
// takes (as option_choices spells them) and its help, lines after the first each
// starting with a newline.
struct OptionHelp {
  std::string_view name;
  std::string_view values;
  std::string_view help;
};
std::vector<OptionHelp> option_help();

}  // namespace torikago::game
