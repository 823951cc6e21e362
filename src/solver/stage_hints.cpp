#include "solver/stage_hints.h"

#include <stdexcept>

namespace torikago::solver {

StageHints::StageHints(const board::Catalogue& c, int stage, int threads)
    : stage_(stage), threads_(threads), compact_(std::make_unique<CompactStage>()) {
  make_compact_stage(*compact_, c, stage);
}

NextMove StageHints::next_move(const board::Board& b) const {
  if (b.men != stage_) throw std::invalid_argument("StageHints: a board of another stage");
  return next_move(position_of(*compact_, b), moves_left(b));
}

NextMove StageHints::next_move(const Position& p, int moves_left) const {
  return solver::next_move(*compact_, p, moves_left, threads_);
}

}  // namespace torikago::solver
