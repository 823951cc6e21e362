#pragma once
// What the running program keeps, in parts by what they are for: run_program creates it,
// the flow's routines take it, and the routines below them take only the parts they use.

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

// The stage set's records as the menu shows them and a solve writes them: a stage pack's
// count and records file (the built-in ten use the original file).
struct StageRecords {
  int count = board::kStages;
  std::string file = kBestMovesFile;
  bool pack = false;
  std::int16_t tesu[board::kStages] = {};   // best move count of each stage, 0 = never solved
  std::int16_t score[board::kStages] = {};  // each stage's score as the menu last showed it
};

// The beeper's tone timer and the background tune.
struct SoundState {
  explicit SoundState(pc98::Machine& m) : tone(m) {}
  sound::ToneTimer tone;
  sound::Music music;
  std::int16_t joudekiflag = 0;  // 1 once completion handling has stopped the music
};

struct Program {
  Program(pc98::Machine& machine, const Options& chosen, Surroundings& surroundings,
          solver::HintsElsewhere* hints_elsewhere = nullptr)
      : m(machine),
        around(surroundings),
        options(chosen),
        texts(machine, chosen.lang),
        device(machine),
        sound(machine),
        view(device, pictures, catalogue, options, texts),
        hints(hints_elsewhere) {}
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  pc98::Machine& m;
  Surroundings& around;     // where plays go, the screen reader's words, helpers' answers
  const Options options;    // what the player chose beyond the original; default: none
  const draw::Texts texts;  // every text the game shows, in the chosen language
  draw::DisplayDevice device;
  SoundState sound;
  board::Catalogue catalogue;
  StageRecords records;
  board::Board board;
  draw::Pictures pictures;
  KeyIn key_state;            // what key_in keeps between calls
  BoardPresenter view;        // the board engine's drawing, wired to the screen
  solver::HintService hints;  // the stage's hints, with the hint option
  bool hinted = false;        // a hint has been shown in the stage being played
};

}  // namespace torikago::game
