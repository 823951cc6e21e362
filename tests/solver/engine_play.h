#pragma once
// The real board engine driven the way the play loop drives it, for checking the solver.

#include <cstdint>
#include <vector>

#include "board/board_view.h"
#include "board/play.h"
#include "solver/compact_stage.h"

namespace torikago::solver::testing {

using EnginePlay = board::testing::BasicPlay<board::NullView>;

// A catalogue whose stage 0 is the given map.
inline board::Catalogue one_map(const std::vector<const char*>& rows, int target = 20) {
  return board::testing::custom_stage(rows, target);
}

// The position in effect, in the solver's terms.
inline Position position(const EnginePlay& play, const CompactStage& s) {
  const board::Board& b = play.b;
  Position p;
  for (int k = 0; k < b.tama; ++k) {
    const int i = s.index[b.bx[k][b.st - 1]][b.by[k][b.st - 1]];
    if (i < 0) return Position{~0ull, ~0ull, ~0ull};  // a piece on a wall: never equal
    const std::uint64_t cell = std::uint64_t{1} << i;
    if (k < 2)
      p.persons |= cell;
    else if (b.fg[k] == board::kFree)
      p.birds |= cell;
    else
      p.caught |= cell;
  }
  return p;
}

}  // namespace torikago::solver::testing
