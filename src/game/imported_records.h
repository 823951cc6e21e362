#pragma once
// Records brought in from elsewhere (the page's "Import records") are believed only where
// a play could have set them: no count below the stage's fewest moves, none above the
// move limit. A save of the game's own needs no such check: its count is a play's.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "game/best_moves.h"

namespace torikago::game {

// The fewest moves of each built-in stage, as the solver proves them (a test holds them
// to its answer).
inline constexpr std::array<int, kRecordCount> kBuiltinFewest = {16, 20, 19, 25, 28,
                                                                 41, 24, 52, 39, 42};

// Why the table cannot be a player's records, "" when it can: the first stage whose count
// (0: never solved) is below fewest[stage] or above the move limit, in words, say
// "stage 0 in 5 moves: fewer than its fewest, 16". A stage past fewest's end has no count.
std::string implausible_record(const std::int16_t tesu[kRecordCount], std::span<const int> fewest);

}  // namespace torikago::game
