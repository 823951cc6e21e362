#pragma once
// Tidying a stage before it is kept: a cell that no piece ever stands on or slides across,
// in any position a play can reach within the move limit, is no part of the puzzle; as
// wall it shows the puzzle as it is. An outer row or column that is all wall then goes.

#include <atomic>
#include <cstdint>

#include "stages/pack.h"

namespace torikago::generate {

// What a play of the stage can reach: the positions within the move limit (every one
// counted, mirror images apart) and the open cells some piece stands on or passes.
struct Reach {
  std::uint64_t positions = 0;
  std::uint64_t cells_used = 0;  // bit i: open cell i in reading order
  int open_cells = 0;
  bool complete = false;  // false when the walk passed `most` positions and stopped
};

// `stop`, when given and set, ends the walk early, incomplete. `until_every_cell` ends it,
// complete but with positions 0, once every open cell is seen used.
Reach reach_of(const stages::Stage& s, std::uint64_t most, const std::atomic<bool>* stop = nullptr,
               bool until_every_cell = false);

// The stage with its unused cells walled and its all-wall outer rows and columns cut; the
// stage itself when the walk could not finish within `most` positions. Its name and target
// stay.
stages::Stage tidied(const stages::Stage& s, std::uint64_t most,
                     const std::atomic<bool>* stop = nullptr);

}  // namespace torikago::generate
