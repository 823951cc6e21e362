/*
 * Solves each stage of a pack and settles its target. Works on a copy, which is emptied if any
 * stage fails, while the problems are kept.
 */
#include "stages/prove.h"

#include <stdexcept>
#include <string>

#include "stages/pack_catalogue.h"

namespace torikago::stages {

ProvedPack prove_pack(const Pack& pack, solver::Solver& solver) {
  ProvedPack out;
  out.pack = pack;
  board::Catalogue catalogue;
  // The solver finds stages by index in this catalogue, so the pack must hold no more than
  // kStages.
  fill_catalogue(pack, catalogue);
  for (std::size_t i = 0; i < pack.stages.size(); ++i) {
    Stage& stage = out.pack.stages[i];
    const int s = static_cast<int>(i);
    auto problem = [&](std::string what) {
      out.problems.push_back({s, stage.first_line, 0, -1, -1, std::move(what)});
    };
    solver::Solution solution;
    try {
      solution = solver.solve(catalogue, s);
    } catch (const std::invalid_argument& e) {
      problem(std::string("the solver cannot take this stage: ") + e.what());
      // The stages after it are still tried, so one run tells of them all.
      continue;
    }
    if (!solution.solved) {
      problem("no solve within " + std::to_string(board::kMoveLimit) +
              " moves: the solver tried every one of the " + std::to_string(solution.states) +
              " positions they reach");
    } else if (stage.target == 0) {
      stage.target = solution.fewest;
    } else if (stage.target < solution.fewest) {
      // A target of 5 where the fewest moves are 7 could never be met.
      problem("target " + std::to_string(stage.target) + " is below the fewest moves, " +
              std::to_string(solution.fewest));
    }
    // Copied only now, when a missing target has been filled in.
    solution.target = stage.target;
    out.solutions.push_back(solution);
  }
  if (!out.ok()) out.pack = {};
  return out;
}

}  // namespace torikago::stages
