#pragma once
// A setting of the page's address the game refuses, in the page's words: the address
// spells a setting `name=value`, never as the desktop's flag.

#include <string>
#include <string_view>

namespace torikago::web {

// Why `name=value` is left out: the game has no such setting, or what values it takes.
std::string refused_setting(std::string_view name, std::string_view value);

}  // namespace torikago::web
