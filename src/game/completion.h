#pragma once
// What happens when a move has caught the last free bird.

#include <cstdint>

#include "game/program.h"

namespace torikago::game {

// The verdict's message (1 over the target, 2 within it), the fanfare for 2, the new best
// count, the rewritten records file, then one key. True if the play set a new best.
bool dekita(Program& p, std::int16_t verdict);

}  // namespace torikago::game
