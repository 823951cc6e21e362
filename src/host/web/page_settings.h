#pragma once
// The settings in a page address's query: "hints=on&lang=en&speed=4" gives the pairs in
// order. A name without '=' has the value "" (a switch turned on). Escapes (%xx, '+')
// are decoded.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace torikago::host {

std::vector<std::pair<std::string, std::string>> split_settings(std::string_view query);

}  // namespace torikago::host
