#pragma once
// The solver's proof of a pack: every stage solved within the move limit, its fewest moves
// found, and a target from those fewest moves to the limit (none given: the fewest).

#include <vector>

#include "solver/solve.h"
#include "stages/pack.h"

namespace torikago::stages {

struct ProvedPack {
  Pack pack;                                // every target set
  std::vector<solver::Solution> solutions;  // one per stage, fewest moves and a solve
  std::vector<Problem> problems;            // empty when the whole pack is proved
  bool ok() const { return problems.empty(); }
};

ProvedPack prove_pack(const Pack& pack, solver::Solver& solver);

}  // namespace torikago::stages
