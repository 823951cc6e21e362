#pragma once
// The solver's figures of one stage, by which the generator keeps or drops it:
//  - fewest: the fewest moves of a solve (the puzzle's length);
//  - positions: the positions a play can reach within the move limit, mirror images once
//    on a symmetric stage (how much there is to get lost in);
//  - first_moves: how many of the four first tilts begin a fewest-move solve (1: only one
//    way in; 4: any start will do);
//  - dead_per_mille: the share of those positions from which no solve is left within the
//    moves a play has left there, in tenths of a percent (how hard a careless tilt is
//    punished: a dead end can only be left by B or R);
//  - captures: how many moves of one optimal solve catch birds (how many times the
//    persons must be lined up).
// All are counts: the same on every machine.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "board/board.h"
#include "board/catalogue.h"
#include "stages/pack.h"

namespace torikago::generate {

struct Rating {
  int fewest = 0;
  std::uint64_t positions = 0;
  int first_moves = 0;
  int dead_per_mille = 0;
  int captures = 0;
  // How that solve catches: across a row, down a column, and the most birds in one catch.
  bool caught_in_a_row = false;
  bool caught_in_a_column = false;
  int most_caught_at_once = 0;
  std::array<std::int8_t, board::kMoveLimit> moves{};  // one optimal solve
  // The simulated player's figures (generate/player.h), when it has played the stage.
  bool played = false;
  int player_success_per_mille = 0;
  int player_tilts = 0;
};

// A stage alone as the board engine's catalogue (stage 0), for the solver's compact form.
board::Catalogue catalogue_of(const stages::Stage& s);

// Every figure, from one table of every reachable position's fewest moves; empty when the
// stage has no solve within the move limit or more than `most_positions` reachable
// positions (too large to rate within a bounded count of work, whatever the machine).
// `stop`, when given and set, ends the work early with nothing.
std::optional<Rating> rate(const stages::Stage& s, std::size_t most_positions,
                           const std::atomic<bool>* stop = nullptr);

// Why rate() gives nothing for the stage: "no solve within 60 moves" or "more than N
// positions to rate".
std::string unrated_cause(const stages::Stage& s, std::size_t most_positions);

}  // namespace torikago::generate
