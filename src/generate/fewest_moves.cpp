#include "generate/fewest_moves.h"

#include <bit>
#include <cstdint>
#include <vector>

#include "generate/position_set.h"
#include "generate/rating.h"
#include "solver/compact_stage.h"

namespace torikago::generate {
namespace {}  // namespace

int fewest_moves(const stages::Stage& s, std::size_t most_positions) {
  const board::Catalogue catalogue = catalogue_of(s);
  thread_local solver::CompactStage c;
  c = solver::CompactStage{};
  solver::make_compact_stage(c, catalogue, 0);
  thread_local PositionSet seen;
  thread_local std::vector<solver::Position> layer, next;
  seen.start();
  seen.insert(c.start);
  layer.assign(1, c.start);
  std::size_t met = 1;
  for (int depth = 1; depth <= board::kMoveLimit && !layer.empty(); ++depth) {
    next.clear();
    for (const solver::Position& p : layer) {
      for (int d = 1; d <= 4; ++d) {
        const solver::Position q = solver::tilt(c, p, d);
        if (q.birds == 0) return depth;
        if (seen.insert(q)) {
          if (++met > most_positions) return 0;
          next.push_back(q);
        }
      }
    }
    layer.swap(next);
  }
  return 0;
}

}  // namespace torikago::generate
