/*
 * Hands every solve to one LayeredSearch kept between calls. solve() first rebuilds compact_ for
 * its stage, while solve_from() reads the caller's CompactStage and leaves compact_ alone.
 */
#include "solver/solve.h"

#include <algorithm>
#include <utility>

#include "solver/layered_search.h"

namespace torikago::solver {

Solver::Solver(int threads)
    : compact_(std::make_unique<CompactStage>()),
      search_(std::make_unique<LayeredSearch>(threads)) {}
// Defaulted here, where LayeredSearch is complete: unique_ptr cannot delete a type the header only
// declares.
Solver::~Solver() = default;
Solver::Solver(Solver&&) noexcept = default;
Solver& Solver::operator=(Solver&&) noexcept = default;

void Solver::set_idle_processors(std::function<int()> idle) {
  search_->set_idle_processors(std::move(idle));
}

Solution Solver::solve(const board::Catalogue& c, int stage) {
  make_compact_stage(*compact_, c, stage);
  Solution out;
  out.stage = stage;
  out.target = c.mokuhyo[stage];
  search_->run(*compact_, compact_->start, board::kMoveLimit, out);
  return out;
}

Solution Solver::solve_from(const CompactStage& s, const Position& from, int moves_left,
                            const std::atomic<bool>* stop,
                            const std::function<void()>& between_layers) {
  Solution out;
  if (from.birds == 0) {
    out.solved = true;  // nothing left to catch: solved in no moves
    out.states = 1;
    return out;
  }
  // A negative count becomes 0 and one above kMoveLimit becomes kMoveLimit: -3 searches within 0
  // moves.
  search_->run(s, from, std::clamp(moves_left, 0, board::kMoveLimit), out, stop, between_layers);
  return out;
}

}  // namespace torikago::solver
