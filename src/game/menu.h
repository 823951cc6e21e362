#pragma once
// The stage menu with the best counts, the scores, the total and the rating.

#include <cstdint>

#include "draw/lang.h"
#include "game/program.h"

namespace torikago::game {

// Shows the menu and returns the key chosen: '0'..'9', or 'q' (also when the best-moves
// file is missing, after its warning).
std::int16_t menu(Program& p);

// The score of one stage: target x 100 / best, truncated, at most 100; 0 if never solved.
std::int16_t stage_score(std::int16_t mokuhyo, std::int16_t tesu);

// The rating sentence for a total, or nullptr for a total outside 0..1000.
const char* rating(std::int16_t total, draw::Lang lang);

}  // namespace torikago::game
