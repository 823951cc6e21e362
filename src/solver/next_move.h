#pragma once
// The next move of an optimal solution from the position on a board being played: what a
// hint shows. Safe to call from any thread: it reads only its arguments.

#include "board/board.h"
#include "board/catalogue.h"
#include "solver/compact_stage.h"

namespace torikago::solver {

struct NextMove {
  bool solvable = false;  // false: no solve within the moves left
  int direction = 0;      // 1..4, the first move of an optimal solution; 0 when not solvable
  int fewest = 0;         // moves of that solution, this one included
  friend bool operator==(const NextMove&, const NextMove&) = default;
};

// The position in effect on `b` (the one after move b.st - 1) in the compact form of its
// stage. Throws std::invalid_argument if a piece stands on a cell `s` holds as a wall.
Position position_of(const CompactStage& s, const board::Board& b);

// The moves the play loop still accepts: b.st is the number the next move gets, and the
// last one allowed is number board::kMoveLimit.
int moves_left(const board::Board& b);

// Searches from `p`. The only rule that depends on earlier moves, the play loop ignoring a
// repeat of the last direction, needs no history here: a repeated tilt changes nothing, so
// it is never part of a shortest solution. Deterministic: the same position and bound give
// the same answer.
// `threads` above 1 spreads the search over that many threads (the same answer, sooner).
NextMove next_move(const CompactStage& s, const Position& p, int moves_left, int threads = 1);

// The same for the stage and position of a board being played.
NextMove next_move(const board::Catalogue& c, const board::Board& b);

}  // namespace torikago::solver
