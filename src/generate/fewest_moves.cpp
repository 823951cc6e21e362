#include "generate/fewest_moves.h"

#include <cstdint>
#include <vector>

#include "generate/position_set.h"
#include "generate/rating.h"
#include "solver/compact_stage.h"

namespace torikago::generate {
namespace {

// A position of the walk's layer with the tilt that led to it: 0 for the start, and the
// direction code alone when that tilt caught nothing.
struct Reached {
  solver::Position position;
  std::int8_t came = 0;
  bool caught = false;
};

}  // namespace

int fewest_moves(const stages::Stage& s, std::size_t most_positions) {
  const board::Catalogue catalogue = catalogue_of(s);
  thread_local solver::CompactStage c;
  solver::make_compact_stage(c, catalogue, 0);
  thread_local PositionSet seen;
  thread_local std::vector<Reached> layer, next;
  seen.start();
  seen.insert(c.start);
  layer.assign(1, Reached{c.start});
  std::size_t met = 1;
  for (int depth = 1; depth <= board::kMoveLimit && !layer.empty(); ++depth) {
    next.clear();
    for (const Reached& from : layer) {
      // Tilting again the way a position came leaves it where it is; tilting back the
      // other way, after a tilt that caught nothing, ends where that tilt from its parent
      // ended. Both are positions met already, and neither solves (a solve ends the walk
      // where it is met), so the count of positions met stays the same without them.
      const int back = from.came != 0 && !from.caught ? solver::opposite_direction(from.came) : 0;
      for (int d = 1; d <= 4; ++d) {
        if (d == from.came || d == back) continue;
        const solver::Position q = solver::tilt(c, from.position, d);
        if (q.birds == 0) return depth;
        if (seen.insert(q)) {
          if (++met > most_positions) return 0;
          next.push_back(Reached{q, static_cast<std::int8_t>(d), q.caught != from.position.caught});
        }
      }
    }
    layer.swap(next);
  }
  return 0;
}

}  // namespace torikago::generate
