#pragma once
// What the hints of one stage need, built once when the stage starts and then asked from
// any position of it. Each question is a search from that position: on stage 7 it can take
// more than half a second on one thread, so ask on a worker thread. Once built it never
// changes, so any number of threads may ask it at once.

#include <memory>

#include "board/board.h"
#include "board/catalogue.h"
#include "solver/compact_stage.h"
#include "solver/next_move.h"

namespace torikago::solver {

class StageHints {
 public:
  // Throws std::invalid_argument for a stage the solver cannot hold (make_compact_stage).
  // Each question searches on `threads` threads of its own (the same answers on any number;
  // on stage 7 one thread may take half a second, see the notes of the solver benchmark).
  StageHints(const board::Catalogue& c, int stage, int threads = 1);

  int stage() const { return stage_; }
  const CompactStage& compact() const { return *compact_; }

  // The next move of an optimal solution from the position in effect on `b`, a board of
  // this stage, within the moves the play loop still accepts.
  NextMove next_move(const board::Board& b) const;
  NextMove next_move(const Position& p, int moves_left) const;

 private:
  int stage_;
  int threads_;
  std::unique_ptr<CompactStage> compact_;  // tens of kilobytes: kept off the stack
};

}  // namespace torikago::solver
