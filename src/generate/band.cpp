/*
 * Turns a band's text into move and dead-end limits, trying the four fixed names before a written
 * range.
 */
#include "generate/band.h"

#include <charconv>

namespace torikago::generate {
namespace {

bool number(std::string_view s, int& out) {
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The number must use up the whole text, so "12x" and an empty half of a range both fail.
  return !s.empty() && error == std::errc() && end == s.data() + s.size();
}

}  // namespace

std::optional<Band> parse_band(std::string_view text) {
  if (text == "easy") return Band{"easy", 6, 14, 0};
  if (text == "medium") return Band{"medium", 15, 24, 0};
  if (text == "hard") return Band{"hard", 25, 40, 300};
  if (text == "expert") return Band{"expert", 41, 60, 300};
  std::string_view range = text;
  int dead = 0;
  if (const std::size_t slash = text.find('/'); slash != std::string_view::npos) {
    if (!number(text.substr(slash + 1), dead) || dead < 0 || dead > 100) return std::nullopt;
    range = text.substr(0, slash);
  }
  const std::size_t dash = range.find('-');
  int lo = 0, hi = 0;
  if (dash == std::string_view::npos || !number(range.substr(0, dash), lo) ||
      !number(range.substr(dash + 1), hi) || lo < 1 || hi > 60 || lo > hi) {
    return std::nullopt;
  }
  // Percent becomes per mille: "25-40/30" gives 25, 40 and 300, and the whole text stays as the
  // band's name.
  return Band{std::string(text), lo, hi, dead * 10};
}

}  // namespace torikago::generate
