#pragma once
// Everything the running program keeps, in one struct that run_program creates and hands
// to each routine that needs it.

#include <cstdint>
#include <string>

#include "board/board.h"
#include "board/catalogue.h"
#include "draw/display_device.h"
#include "draw/pictures.h"
#include "draw/texts.h"
#include "game/best_moves.h"
#include "game/board_presenter.h"
#include "game/key_in.h"
#include "game/options.h"
#include "game/surroundings.h"
#include "pc98/machine.h"
#include "solver/hint_service.h"
#include "sound/music.h"
#include "sound/tone_timer.h"

namespace torikago::game {

struct Program {
  Program(pc98::Machine& machine, const Options& chosen, Surroundings& surroundings,
          solver::HintsElsewhere* hints_elsewhere = nullptr)
      : m(machine),
        around(surroundings),
        options(chosen),
        texts(machine, chosen.lang),
        device(machine),
        tone(machine),
        view(device, pictures, catalogue, options, texts),
        hints(hints_elsewhere) {}
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  pc98::Machine& m;
  Surroundings& around;     // where plays go, the screen reader's words, helpers' answers
  const Options options;    // what the player chose beyond the original; default: none
  const draw::Texts texts;  // every text the game shows, in the chosen language
  draw::DisplayDevice device;
  sound::ToneTimer tone;
  board::Catalogue catalogue;
  // A stage pack's count and records file; the built-in ten use the original file.
  int stage_count = board::kStages;
  std::string records = kBestMovesFile;
  bool pack = false;
  board::Board board;
  std::int16_t tesu[board::kStages] = {};   // best move count of each stage, 0 = never solved
  std::int16_t score[board::kStages] = {};  // each stage's score as the menu last showed it
  std::int16_t joudekiflag = 0;             // 1 once completion handling has stopped the music
  draw::Pictures pictures;
  sound::Music music;
  KeyIn key_state;            // what key_in keeps between calls
  BoardPresenter view;        // the board engine's drawing, wired to the screen
  solver::HintService hints;  // the stage's hints, with the hint option
  bool hinted = false;        // a hint has been shown in the stage being played
};

}  // namespace torikago::game
