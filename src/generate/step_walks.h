#pragma once
// The fewest moves of a climb's steps, with what the climb learns on the way. A step often
// makes a stage the climb has walked already (the same step drawn again from the same
// stage): its walk is not made twice. And a step that shortens the stage often shortens it
// the way an earlier step did: the last few short solves found are played on it first.

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "generate/fewest_moves.h"
#include "stages/pack.h"

namespace torikago::generate {

class StepWalks {
 public:
  // Walks that give up past `most_positions` positions, as fewest_moves does.
  explicit StepWalks(std::size_t most_positions) : most_positions_(most_positions) {}

  // The fewest moves of `next`, a step from a stage of `fewest` moves, as fewest_moves
  // finds them; or, when a short solve found before solves it in fewer than `fewest`, the
  // moves of that one. Either way a count below `fewest`, or 0, tells the climb to pass
  // the step over (the walk would find a solve at least as short, or give up first), and
  // as a climb's fewest moves never fall, a count kept for a stage stays right for it.
  int fewest(const stages::Stage& next, int fewest);

 private:
  static constexpr std::size_t kShortcuts = 4;
  std::size_t most_positions_;
  std::unordered_map<std::string, int> walked_;  // by map
  std::vector<Tilts> shortcuts_;                 // the newest last
};

}  // namespace torikago::generate
