#pragma once
// Fewest-move solutions of the stages: a breadth-first search over positions under the
// tilt and capture rules and the play loop's counting.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "board/board.h"
#include "board/catalogue.h"
#include "solver/compact_stage.h"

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

  Solution solve(const board::Catalogue& c, int stage);
  // The fewest moves from any position of a stage, within `moves_left` moves; `stage` and
  // `target` of the answer stay 0. A position with no free bird is solved in 0 moves.
  // `stop`, when given and set, ends the search early with no solve.
  Solution solve_from(const CompactStage& s, const Position& from, int moves_left,
                      const std::atomic<bool>* stop = nullptr);

 private:
  std::unique_ptr<CompactStage> compact_;
  std::unique_ptr<LayeredSearch> search_;
};

}  // namespace torikago::solver
