#include "generate/mirrored_candidate.h"

#include <optional>
#include <string>
#include <vector>

#include "generate/candidate.h"

namespace torikago::generate {
namespace {

// Tries before a mutation gives up: a step on the second half is mirrored away, and some
// steps leave a stage the reader refuses (a third person, too many birds).
constexpr int kMostTries = 100;

// The walls of the second half made the mirror image of the first's, the pieces where
// they are; empty when a piece would stand in a wall.
std::optional<std::vector<std::string>> walls_mirrored(const std::vector<std::string>& rows,
                                                       Mirror m) {
  std::vector<std::string> walls = rows;
  for (std::string& row : walls) {
    for (char& c : row) c = c == '#' ? '#' : ' ';
  }
  walls = mirrored(walls, m);
  std::vector<std::string> out = rows;
  for (std::size_t y = 0; y < out.size(); ++y) {
    for (std::size_t x = 0; x < out[y].size(); ++x) {
      const bool wall = walls[y][x] == '#';
      if (wall && out[y][x] != '#' && out[y][x] != ' ') return std::nullopt;
      out[y][x] = wall ? '#' : out[y][x] == '#' ? ' ' : out[y][x];
    }
  }
  return out;
}

}  // namespace

stages::Stage random_mirrored_stage(RandomStream& r, Mirror m) {
  for (;;) {
    stages::Stage s = random_stage(r);
    if (const auto rows = walls_mirrored(s.rows, m)) {
      s.rows = *rows;
      if (passes_checks(s)) return s;
    }
  }
}

stages::Stage mutated_mirrored(const stages::Stage& s, RandomStream& r, Mirror m) {
  for (int k = 0; k < kMostTries; ++k) {
    stages::Stage t = mutated(s, r);
    if (const auto rows = walls_mirrored(t.rows, m)) {
      t.rows = *rows;
      if (t.rows != s.rows && passes_checks(t)) return t;
    }
  }
  return s;
}

}  // namespace torikago::generate
