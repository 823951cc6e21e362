#pragma once
// The fewest moves of a stage alone, by a breadth-first walk from its start that ends at
// the first solve: a climb asks this of every step, and needs no table of every position
// within the move limit for it (the rating builds that once, for the stage it keeps).

#include <cstddef>

#include "stages/pack.h"

namespace torikago::generate {

// The fewest moves, 1 to the move limit; 0 when no solve is within the limit or the walk
// meets more than `most_positions` positions first.
int fewest_moves(const stages::Stage& s, std::size_t most_positions);

}  // namespace torikago::generate
