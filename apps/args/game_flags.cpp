/*
 * Turns the game's option table into getopt_long entries, and the codes that come back into
 * settings. The constructor fills flags_, names_ and entries_ in step, so a code less kFirstCode
 * is the index of its flag. take tries each value and keeps it in given_, which set_over and alone
 * apply later in the order given.
 */
#include "args/game_flags.h"

#include "game/option_flags.h"

namespace torikago::apps {

GameFlags::GameFlags() {
  for (const auto& [name, values] : game::option_choices()) {
    const bool takes_value = !values.empty();
    flags_.push_back({name, takes_value, false});
    names_.push_back(name);
    // A switch's off form, so that a flag can turn off what the settings file turns on.
    if (!takes_value) {
      flags_.push_back({name, false, true});
      names_.push_back("no-" + name);
    }
  }
  // The entries point into names_, so they are made only once it is full: a string added later
  // could move the others and leave c_str() dangling.
  entries_.reserve(flags_.size());
  for (std::size_t i = 0; i < flags_.size(); ++i) {
    const Flag& f = flags_[i];
    // A switch takes its value only joined (--hints=off): a separate word is not its.
    const int has_arg = f.off_form      ? no_argument
                        : f.takes_value ? required_argument
                                        : optional_argument;
    // With a value option first in the table and a switch second, the codes are 3000, 3001 and,
    // for the switch's off form, 3002.
    entries_.push_back({names_[i].c_str(), has_arg, nullptr, kFirstCode + static_cast<int>(i)});
  }
}

const GameFlags::Flag* GameFlags::flag_of(int code) const {
  const int i = code - kFirstCode;
  if (i < 0 || i >= static_cast<int>(flags_.size())) return nullptr;
  return &flags_[static_cast<std::size_t>(i)];
}

std::optional<std::string> GameFlags::take(int code, const char* argument) {
  const Flag* f = flag_of(code);
  if (f == nullptr) return std::nullopt;
  std::string value;
  if (f->off_form) {
    value = "off";
  } else if (argument != nullptr) {
    value = argument;
    // A bare switch comes with a null argument and passes an empty value on; "--hints=" would look
    // the same, so it is refused here.
    if (!f->takes_value && value.empty()) return "bad --" + f->name + "= (on or off)";
  }
  // Tried on scratch options first, so given_ holds only accepted values and set_over can ignore
  // set_option's answer.
  game::Options scratch;
  if (std::string why = game::set_option(scratch, f->name, value); !why.empty()) return why;
  given_.emplace_back(f->name, value);
  return "";
}

std::optional<std::string> GameFlags::refused(int code, int optopt) const {
  const Flag* f = flag_of(optopt);
  if (f == nullptr) return std::nullopt;
  if (code == ':') return "--" + f->name + " needs a value";
  if (f->off_form) return "--no-" + f->name + " takes no value";
  return std::nullopt;
}

void GameFlags::set_over(game::Options& options) const {
  for (const auto& [name, value] : given_) game::set_option(options, name, value);
}

game::Options GameFlags::alone() const {
  game::Options options;
  set_over(options);
  return options;
}

}  // namespace torikago::apps
