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

// What the game draws with: the display device, the pictures, and the board engine's
// drawing wired to them.
struct Screen {
  Screen(pc98::Machine& m, const board::Catalogue& catalogue, const Options& options,
         const draw::Texts& texts)
      : device(m), view(device, pictures, catalogue, options, texts) {}
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  draw::DisplayDevice device;
  draw::Pictures pictures;
  BoardPresenter view;  // the board engine's drawing, wired to the screen
};

struct Program {
  Program(pc98::Machine& machine, const Options& chosen, Surroundings& surroundings,
          solver::HintsElsewhere* hints_elsewhere = nullptr)
      : m(machine),
        around(surroundings),
        options(chosen),
        texts(machine, chosen.lang),
        screen(machine, catalogue, options, texts),
        sound(machine),
        hints(hints_elsewhere) {}
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  pc98::Machine& m;
  Surroundings& around;     // where plays go, the screen reader's words, helpers' answers
  const Options options;    // what the player chose beyond the original; default: none
  const draw::Texts texts;  // every text the game shows, in the chosen language
  Screen screen;            // drawn before the catalogue is filled: it keeps a reference only
  SoundState sound;
  board::Catalogue catalogue;
  StageRecords records;
  board::Board board;
  solver::HintService hints;  // the stage's hints, with the hint option
};

}  // namespace torikago::game
