/*
 * Words the refusal of an address setting: the name is looked up among the game's options, and the
 * message then lists the values that option takes or says there is no such setting.
 */
#include "web/address_setting.h"

#include "game/option_flags.h"

namespace torikago::web {

namespace {

// "1|2|4|8" as "1, 2, 4 or 8".
std::string listed(const std::string& choices) {
  std::string out;
  std::size_t at = 0;
  for (;;) {
    const std::size_t bar = choices.find('|', at);
    const std::string one = choices.substr(at, bar == std::string::npos ? bar : bar - at);
    // The last choice has no bar after it, so " or " goes before it; a lone choice gets no
    // separator.
    if (!out.empty()) out += bar == std::string::npos ? " or " : ", ";
    out += one;
    if (bar == std::string::npos) return out;
    at = bar + 1;
  }
}

}  // namespace

std::string refused_setting(std::string_view name, std::string_view value) {
  const std::string spelled = std::string(name) + "=" + std::string(value);
  for (const auto& [option, choices] : game::option_choices()) {
    if (option == name) {
      return "Setting left out: " + spelled + " in the address; " + option + " takes " +
             listed(choices) + ".";
    }
  }
  return "Setting left out: " + spelled + " in the address; the game has no setting " +
         std::string(name) + ".";
}

}  // namespace torikago::web
