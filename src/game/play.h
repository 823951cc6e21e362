#pragma once
// One stage, from its set-up until the player leaves it.

#include <cstdint>

#include "game/program.h"

namespace torikago::game {

inline constexpr int kMoveLimitHit = board::kMoveLimit + 1;  // st here: the 60th move did not solve

// Plays the stage of digit key ('0'..'9'). Returns the set-up's result: -1 ends the menu
// loop, 1 after the stage has been left.
int play_stage(Program& p, std::int16_t key);

}  // namespace torikago::game
