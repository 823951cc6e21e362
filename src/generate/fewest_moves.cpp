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

}  // namespace

int fewest_moves(const stages::Stage& s, std::size_t most_positions) {
  const board::Catalogue catalogue = catalogue_of(s);
  thread_local solver::CompactStage c;
  solver::make_compact_stage(c, catalogue, 0);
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
        if (q.birds == 0) return depth;
        if (met.add(Reached{q, static_cast<std::int8_t>(d), q.caught != from.position.caught}) &&
            met.size() > most_positions) {
          return 0;
        }
      }
    }
  }
  return 0;
}

}  // namespace torikago::generate
