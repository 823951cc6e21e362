/*
 * Builds a table of move counts over a stage's positions and reads the figures off it, then
 * replays one optimal solve for those about catching. That solve must be stored in the rating's
 * moves first, since the replay steps through them again from the start position.
 */
#include "generate/rating.h"

#include <algorithm>
#include <bit>

#include "solver/compact_stage.h"
#include "solver/distance_table.h"
#include "stages/pack_catalogue.h"

namespace torikago::generate {
board::Catalogue catalogue_of(const stages::Stage& s) {
  stages::Pack one;
  // The stage goes in alone, so its index is 0, the one make_compact_stage is given below.
  one.stages.push_back(s);
  board::Catalogue c;
  stages::fill_catalogue(one, c);
  return c;
}

std::optional<Rating> rate(const stages::Stage& s, std::size_t most_positions,
                           const std::atomic<bool>* stop) {
  const board::Catalogue c = catalogue_of(s);
  solver::CompactStage compact;
  solver::make_compact_stage(compact, c, 0);
  const solver::DistanceTable table(compact, most_positions, stop);
  if (!table.complete()) return std::nullopt;
  const int fewest = table.fewest(compact.start);
  // The upper bound also keeps the writes to r.moves, which holds kMoveLimit entries, in range.
  if (fewest < 1 || fewest > board::kMoveLimit) return std::nullopt;

  Rating r;
  r.fewest = fewest;
  r.positions = table.positions();
  // One optimal solve, the search's own: its first move at every step.
  solver::Position at = compact.start;
  for (int m = 0; m < fewest; ++m) {
    solver::NextMove next;
    // The moves still left shrink with each step: with a limit of 60, the third step asks with 58.
    table.next_move(at, board::kMoveLimit - m, next);
    r.moves[static_cast<std::size_t>(m)] = static_cast<std::int8_t>(next.direction);
    at = solver::tilt(compact, at, next.direction);
  }
  // Multiplied before the integer division, which drops the fraction: 1 dead of 3 gives 333.
  r.dead_per_mille = static_cast<int>(table.dead_ends() * 1000 / table.positions());
  const solver::Position& start = compact.start;
  for (int d = 1; d <= 4; ++d) {
    const solver::Position next = solver::tilt(compact, start, d);
    if (next == start) continue;
    // A tilt that catches the last bird leaves 0 moves to make, so in a one-move stage it matches
    // r.fewest - 1.
    const int rest = next.birds == 0 ? 0 : table.fewest(next);
    if (rest == r.fewest - 1) ++r.first_moves;
  }
  solver::Position p = start;
  for (int m = 0; m < r.fewest; ++m) {
    const solver::Position next = solver::tilt(compact, p, r.moves[static_cast<std::size_t>(m)]);
    const int newly = std::popcount(next.caught) - std::popcount(p.caught);
    if (newly > 0) {
      ++r.captures;
      r.most_caught_at_once = std::max(r.most_caught_at_once, newly);
      // The persons stand at the two ends of the span they caught across.
      const int a = std::countr_zero(next.persons), b = 63 - std::countl_zero(next.persons);
      if (compact.cell_y[a] == compact.cell_y[b]) {
        r.caught_in_a_row = true;
      } else {
        r.caught_in_a_column = true;
      }
    }
    p = next;
  }
  return r;
}

std::string unrated_cause(const stages::Stage& s, std::size_t most_positions) {
  const board::Catalogue c = catalogue_of(s);
  solver::CompactStage compact;
  solver::make_compact_stage(compact, c, 0);
  // No stop flag is passed, so a walk told to halt is not taken for one too large.
  if (!solver::DistanceTable(compact, most_positions).complete()) {
    return "more than " + std::to_string(most_positions) + " positions to rate";
  }
  return "no solve within " + std::to_string(board::kMoveLimit) + " moves";
}

}  // namespace torikago::generate
