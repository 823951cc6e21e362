#pragma once
// The fewest moves of a stage alone, by a breadth-first walk from its start that ends at
// the first solve: a climb asks this of every step, and needs no table of every position
// within the move limit for it (the rating builds that once, for the stage it keeps).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "solver/compact_stage.h"
#include "stages/pack.h"

namespace torikago::generate {

// The tilts of a play, direction codes 1..4.
using Tilts = std::vector<std::int8_t>;

// One stage at a time: its walk, and plays tried on it.
class Walker {
 public:
  // The stage the walker works on from now.
  void load(const stages::Stage& s);

  // The fewest moves, 1 to the move limit; 0 when no solve is within the limit or the walk
  // meets more than `most_positions` positions first. With `solve`, the tilts of one
  // solve of that length.
  int fewest_moves(std::size_t most_positions, Tilts* solve = nullptr);

  // The moves after which `play` has caught every bird, or 0 when it has not by its end.
  int solved_by(const Tilts& play) const;

 private:
  solver::CompactStage stage_;
  std::string walls_;  // the map of stage_ with its pieces taken off
};

// The fewest moves of s, as Walker::fewest_moves.
int fewest_moves(const stages::Stage& s, std::size_t most_positions);

}  // namespace torikago::generate
