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

}  // namespace torikago::solver::testing
