#include "generate/fewest_moves.h"

#include <bit>
#include <cstdint>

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

}  // namespace

void Walker::load(const stages::Stage& s) {
  solver::make_compact_stage(stage_, catalogue_of(s), 0);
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
