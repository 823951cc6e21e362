#pragma once
// What a search finds: the fewest moves of a stage or a position, and one way to make them.

#include <array>
#include <cstdint>

#include "board/board.h"

namespace torikago::solver {

struct Solution {
  int stage = 0;
  int target = 0;       // the stage's target move count
  bool solved = false;  // false: no solve within the move limit
  int fewest = 0;       // moves of the solution
  // Distinct positions the search stored: the start, and every position that a move made
  // from a stored one reached for the first time, up to and including the solved one (or,
  // without a solve, all positions reachable within the move limit). A position is the
  // cells of the persons (either way round), of the free birds and of the caught birds; on
  // a stage whose walls read the same mirrored, a position and its mirror image count once.
  std::uint64_t states = 0;
  std::array<std::int8_t, board::kMoveLimit> moves{};  // direction codes 1..4
  friend bool operator==(const Solution&, const Solution&) = default;
};

}  // namespace torikago::solver
