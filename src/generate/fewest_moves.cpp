#include "generate/fewest_moves.h"

#include <bit>
#include <cstdint>
#include <optional>
#include <string>

#include "generate/met_positions.h"
#include "generate/rating.h"
#include "solver/compact_stage.h"

namespace torikago::generate {
namespace {

// The tilts worth making from a position, bit d - 1 for direction d. Tilting again the way
// a position came leaves it where it is; tilting back the other way, after a tilt that
// caught nothing, ends where that tilt from its parent ended. Both are positions met
// already, and neither solves (a solve ends the walk where it is met), so the count of
// positions met stays the same without them.
unsigned tilts_from(const Reached& r) {
  if (r.came == 0) return 0xF;
  const unsigned again = 1u << (r.came - 1);
  return 0xFu & ~again & ~(r.caught ? 0u : 1u << (solver::opposite_direction(r.came) - 1));
}

// The tilts that led from the start to position `at` of the walk, then `last`.
Tilts path_to(const MetPositions& met, std::size_t at, int last) {
  Tilts out{static_cast<std::int8_t>(last)};
  for (; met[at].came != 0; at = met[at].parent) out.push_back(met[at].came);
  return Tilts(out.rbegin(), out.rend());
}

// The start of a stage whose walls are those of `c`: its open cells numbered in reading
// order as the compact stage numbers them. Empty when it has not two persons and c's
// number of birds.
std::optional<solver::Position> start_on(const solver::CompactStage& c, const stages::Stage& s) {
  solver::Position start;
  int cell = 0, persons = 0, birds = 0;
  for (const std::string& row : s.rows) {
    for (const char ch : row) {
      if (ch != ' ' && ch != '+' && ch != '*') continue;
      const std::uint64_t bit = std::uint64_t{1} << cell++;
      if (ch == '+') {
        start.persons |= bit;
        ++persons;
      } else if (ch == '*') {
        start.birds |= bit;
        ++birds;
      }
    }
  }
  if (persons != 2 || birds != c.bird_count) return std::nullopt;
  return start;
}

}  // namespace

void Walker::load(const stages::Stage& s) {
  // A step that moves a piece leaves the walls, and so every table of the compact stage,
  // as they were: only the start is placed again.
  std::string walls;
  for (const std::string& row : s.rows) {
    for (const char ch : row) walls += ch == '+' || ch == '*' ? ' ' : ch;
    walls += '\n';
  }
  if (walls == walls_) {
    if (const std::optional<solver::Position> start = start_on(stage_, s)) {
      stage_.start = *start;
      return;
    }
  }
  solver::make_compact_stage(stage_, catalogue_of(s), 0);
  walls_ = std::move(walls);
}

int Walker::fewest_moves(std::size_t most_positions, Tilts* solve) {
  const solver::CompactStage& c = stage_;
  thread_local MetPositions met;
  met.start(c.start);
  std::size_t layer = 0;  // the first position of the layer being tilted
  for (int depth = 1; depth <= board::kMoveLimit && layer < met.size(); ++depth) {
    const std::size_t end = met.size();
    for (; layer < end; ++layer) {
      const Reached from = met[layer];  // a copy: adding may move what met holds
      for (unsigned left = tilts_from(from); left != 0; left &= left - 1) {
        const int d = std::countr_zero(left) + 1;
        const solver::Position q = solver::tilt(c, from.position, d);
        if (q.birds == 0) {
          if (solve != nullptr) *solve = path_to(met, layer, d);
          return depth;
        }
        const Reached r{q, static_cast<std::int8_t>(d), q.caught != from.position.caught,
                        static_cast<std::uint32_t>(layer)};
        if (met.add(r) && met.size() > most_positions) return 0;
      }
    }
  }
  return 0;
}

int Walker::solved_by(const Tilts& play) const {
  solver::Position p = stage_.start;
  for (std::size_t m = 0; m < play.size(); ++m) {
    p = solver::tilt(stage_, p, play[m]);
    if (p.birds == 0) return static_cast<int>(m + 1);
  }
  return 0;
}

int fewest_moves(const stages::Stage& s, std::size_t most_positions) {
  thread_local Walker w;
  w.load(s);
  return w.fewest_moves(most_positions);
}

}  // namespace torikago::generate
