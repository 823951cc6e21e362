#pragma once
// The text of every share code: base64url without padding, and the Fletcher-16 sum that
// catches a mistyped or cut character. Stage packs and replays both travel this way.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace torikago::stages {

std::string base64url(const std::vector<std::uint8_t>& bytes);
// False for a length no encoding gives or a character outside the alphabet.
bool from_base64url(std::string_view text, std::vector<std::uint8_t>& out);
// Of the first n bytes: high byte b, low byte a.
std::uint16_t fletcher16(const std::vector<std::uint8_t>& bytes, std::size_t n);
// The alphabet's value of c, or -1.
int alphabet_index(char c);

}  // namespace torikago::stages
