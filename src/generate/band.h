#pragma once
// Difficulty bands: which rated stages a generated pack keeps.

#include <optional>
#include <string>
#include <string_view>

namespace torikago::generate {

struct Band {
  std::string name;     // "easy", "medium", "hard", "expert", or "N-M"
  int least_moves = 1;  // the fewest moves a kept stage needs, at least
  int most_moves = 60;  // and at most
  int least_dead = 0;   // the dead-end share a kept stage has at least, per mille
};

// "easy" 6-14 moves, "medium" 15-24, "hard" 25-40 with at least 30 % dead ends,
// "expert" 41-60 with at least 30 %; or an explicit range "N-M" of fewest moves (1 to 60),
// optionally with a least dead-end share in percent, "N-M/P". Empty when the text is none.
std::optional<Band> parse_band(std::string_view text);

}  // namespace torikago::generate
