#include "game/game.h"

#include <cstdint>

#include "board/board.h"
#include "board/catalogue.h"
#include "board/rules.h"
#include "draw/farewell.h"
#include "draw/load_pictures.h"
#include "draw/texts.h"
#include "game/best_moves.h"
#include "game/menu.h"
#include "game/play.h"
#include "game/program_parts.h"
#include "game/silence.h"
#include "solver/hint_service.h"
#include "sound/music.h"

namespace torikago::game {
namespace {

constexpr int kExitNormal = 0;
constexpr int kExitFailed = 1;

// What the running program keeps, whole: run_program alone holds it, and hands each
// routine of the flow the parts that routine uses.
struct Program {
  Program(pc98::Machine& machine, const Options& chosen, Surroundings& surroundings,
          solver::HintsElsewhere* hints_elsewhere)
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

// The display driver registered and the device opened: 1, or -1 when either failed (the
// player has seen why, and the key wait is over).
int open_graphics(draw::DisplayDevice& d, const draw::Texts& texts) {
  pc98::Machine& m = texts.machine();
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
    texts.say_at<draw::Text::kGraphicsFailed>();
    m.printf("%s\n", d.grapherrormsg(errorcode));
    texts.say_at<draw::Text::kPressAnyKeyWarning>();
    m.read_key();
    return -1;
  }
  return 1;
}

// Start-up up to the menu: the tune, the screen, the board's directions, the stage set
// (the built-in catalogue, or a pack's fresh records file), the pictures. 1, or -1 when it
// failed (the player has seen why, and the key wait is over).
int start_up(const draw::Texts& texts, Screen& screen, SoundState& sound, board::Board& board,
             board::Catalogue& catalogue, const StageRecords& records) {
  draw::DisplayDevice& d = screen.device;
  sound::load_tune(sound.music, sound.tone);
  if (open_graphics(d, texts) == -1) return -1;
  board::hokosettei(board);
  if (records.pack) {
    if (!start_pack_records(texts, records)) {
      d.closegraph();
      return -1;
    }
  } else {
    board::data_yomi(catalogue);
  }
  if (draw::hitaru1(d, screen.pictures, texts) == -1 || draw::hida(d, screen.pictures) == -1 ||
      draw::ue(d, screen.pictures) == -1) {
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
  if (start_up(p.texts, p.screen, p.sound, p.board, p.catalogue, p.records) == -1) {
    return kExitFailed;
  }
  const MenuView shown{p.texts, p.screen, p.around};
  const StageInPlay at{p.board, p.catalogue, p.records, p.hints};
  const PlayView view{p.texts, p.screen.view, p.sound, p.around};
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
