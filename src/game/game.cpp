#include "game/game.h"

#include <cstdint>

#include "board/rules.h"
#include "draw/farewell.h"
#include "draw/load_pictures.h"
#include "draw/texts.h"
#include "game/best_moves.h"
#include "game/menu.h"
#include "game/play.h"
#include "game/program.h"
#include "game/silence.h"
#include "sound/music.h"

namespace torikago::game {
namespace {

constexpr int kExitNormal = 0;
constexpr int kExitFailed = 1;

// A pack played for the first time gets a fresh records file of its own (the original
// file is never created; a pack's is ours). False, after telling the player, when it
// cannot be made.
bool start_pack_records(const draw::Texts& texts, const StageRecords& records) {
  pc98::Machine& m = texts.machine();
  if (start_best_moves(m.host().storage(), records.file)) return true;
  texts.say_at<draw::Text::kNotSaved>();
  texts.say_at<draw::Text::kPressAnyKey>();
  m.read_key();
  return false;
}

// Start-up up to the menu: 1, or -1 when it failed (the player has seen why, and the key
// wait is over).
int start_up(Program& p) {
  draw::DisplayDevice& d = p.screen.device;
  pc98::Machine& m = p.m;
  sound::load_tune(p.sound.music, p.sound.tone);

  auto errorcode = static_cast<std::int16_t>(d.registerbgidriver(&draw::PC98_driver));
  if (errorcode < 0) {
    m.printf("Graphics error: %s\n", d.grapherrormsg(errorcode));
    m.printf("Press any key to halt:");
    m.read_key();
    return -1;
  }
  std::int16_t gdriver = 0;  // 0: the device detects driver and mode itself
  std::int16_t gmode = 0;
  d.initgraph(&gdriver, &gmode, "");
  errorcode = static_cast<std::int16_t>(d.graphresult());
  if (errorcode != 0) {
    // The device did not open, so it is not closed either.
    p.texts.say_at<draw::Text::kGraphicsFailed>();
    m.printf("%s\n", d.grapherrormsg(errorcode));
    p.texts.say_at<draw::Text::kPressAnyKeyWarning>();
    m.read_key();
    return -1;
  }
  board::hokosettei(p.board);
  if (p.records.pack) {
    if (!start_pack_records(p.texts, p.records)) {
      d.closegraph();
      return -1;
    }
  } else {
    board::data_yomi(p.catalogue);
  }
  if (draw::hitaru1(d, p.screen.pictures, p.texts) == -1 ||
      draw::hida(d, p.screen.pictures) == -1 || draw::ue(d, p.screen.pictures) == -1) {
    d.closegraph();
    return -1;
  }
  return 1;
}

}  // namespace

int run_program(pc98::Machine& m, const Options& options, const StageSet* pack,
                solver::HintsElsewhere* hints_elsewhere, Surroundings* surroundings) {
  Surroundings none;
  Program p(m, options, surroundings != nullptr ? *surroundings : none, hints_elsewhere);
  if (pack != nullptr) {
    p.catalogue = pack->catalogue;
    p.records.count = pack->count;
    p.records.file = pack->records;
    p.records.pack = true;
  }
  // Whatever unwinds the program (a closed window, a stopped run) leaves no tone sounding
  // and no music step pending behind it.
  SilenceOnUnwind guard(p.m, p.sound.tone);
  // A failed registration ends with 1; so, by our choice, does every other failed start-up.
  if (start_up(p) == -1) return kExitFailed;
  const StageInPlay at{p.board, p.catalogue, p.records, p.hints};
  const PlayView view{p.texts, p.screen.view, p.sound, p.around};
  const MenuView shown{p.texts, p.screen, p.around};
  for (;;) {
    const std::int16_t k = menu(shown, p.records, p.catalogue, p.options.target);
    if (k == 'q') break;
    if (play_stage(k, at, view, p.options) == -1) break;
  }
  draw::farewell(p.screen.device, p.screen.pictures);
  p.screen.device.closegraph();
  return kExitNormal;
}

}  // namespace torikago::game
