#pragma once
// One stage, from its set-up until the player leaves it.

#include <cstdint>

#include "board/board.h"
#include "board/catalogue.h"
#include "draw/texts.h"
#include "game/board_presenter.h"
#include "game/options.h"
#include "game/program_parts.h"
#include "game/surroundings.h"
#include "solver/hint_service.h"

namespace torikago::game {

inline constexpr int kMoveLimitHit = board::kMoveLimit + 1;  // st here: the 60th move did not solve

// What a play changes and reads beyond its own loop: the board it is played on, the stage
// set its stage comes from (whose records a solve writes), and the stage's hints.
struct StageInPlay {
  board::Board& board;
  const board::Catalogue& catalogue;
  StageRecords& records;
  solver::HintService& hints;
};

// What a play shows, sounds and says: the texts (and through them the machine), the board
// engine's drawing, the sound, and the surroundings that take the screen reader's words and
// the finished play.
struct PlayView {
  const draw::Texts& texts;
  BoardPresenter& board;
  SoundState& sound;
  Surroundings& around;
};

// Plays the stage of digit key ('0'..'9'). Returns the set-up's result: -1 ends the menu
// loop, 1 after the stage has been left.
int play_stage(std::int16_t key, const StageInPlay& at, const PlayView& view,
               const Options& options);

}  // namespace torikago::game
