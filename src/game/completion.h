#pragma once
// What happens when a move has caught the last free bird.

#include <cstdint>

#include "board/board.h"
#include "draw/texts.h"
#include "game/program_parts.h"

namespace torikago::game {

// The verdict's message (1 over the target, 2 within it), the fanfare for 2, the new best
// count of the board's stage in `records`, the rewritten records file, then one key. A
// play helped by a hint (`hinted`) records nothing. True if the play set a new best.
bool dekita(const draw::Texts& texts, SoundState& sound, StageRecords& records,
            const board::Board& b, bool hinted, std::int16_t verdict);

}  // namespace torikago::game
