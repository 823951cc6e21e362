#pragma once
// The parts of what the running program keeps that several routines share, by what they
// are for: the records, the sound, the screen. run_program holds them with the rest, and
// each routine of the flow takes only the parts it uses.

#include <cstdint>
#include <string>

#include "board/catalogue.h"
#include "draw/display_device.h"
#include "draw/pictures.h"
#include "draw/texts.h"
#include "game/best_moves.h"
#include "game/board_presenter.h"
#include "game/options.h"
#include "pc98/machine.h"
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

}  // namespace torikago::game
