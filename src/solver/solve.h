#pragma once
// Fewest-move solutions of the stages: a breadth-first search over positions under the
// tilt and capture rules and the play loop's counting.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "board/board.h"
#include "board/catalogue.h"
#include "solver/compact_stage.h"
#include "solver/solution.h"

namespace torikago::solver {

class LayeredSearch;

// Holds the search's tables and threads between solves, so that solving again allocates
// little. The answers are the same whatever the number of threads.
class Solver {
 public:
  // `threads` 1 searches on the calling thread alone.
  explicit Solver(int threads = 1);
  ~Solver();
  Solver(Solver&&) noexcept;
  Solver& operator=(Solver&&) noexcept;

  // Asked before each layer shared out, when given: how many processors other programs
  // leave idle. A layer then takes no more threads than that, as many as were asked for on a
  // quiet machine and one when every processor is busy; the answers stay the same.
  void set_idle_processors(std::function<int()> idle);

  Solution solve(const board::Catalogue& c, int stage);
  // The fewest moves from any position of a stage, within `moves_left` moves; `stage` and
  // `target` of the answer stay 0. A position with no free bird is solved in 0 moves.
  // `stop`, when given and set, ends the search early with no solve; `between_layers`,
  // when given, is called after each layer (a caller's outputs kept going meanwhile).
  Solution solve_from(const CompactStage& s, const Position& from, int moves_left,
                      const std::atomic<bool>* stop = nullptr,
                      const std::function<void()>& between_layers = {});

 private:
  std::unique_ptr<CompactStage> compact_;
  std::unique_ptr<LayeredSearch> search_;
};

}  // namespace torikago::solver
