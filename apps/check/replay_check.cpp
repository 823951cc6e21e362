#include "check/replay_check.h"

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "board/catalogue.h"
#include "draw/picture_file.h"
#include "game/best_moves.h"
#include "game/game.h"
#include "game/replay_play.h"
#include "game/surroundings.h"
#include "host/sim/sim_host.h"
#include "pc98/game_files.h"
#include "pc98/machine.h"
#include "pc98/storage_memory.h"
#include "replay/replay_text.h"
#include "solver/hint_service.h"

namespace torikago::check {
namespace {

// However its keys are timed, a check plays no longer than this on its virtual clock: a
// play that long is no play anyone made, and the music's steps cost time to run.
constexpr pc98::Micros kBudget = 24LL * 3600 * 1000 * pc98::kMillisecond;
// The keys it types to leave once the replay's run out (M ends any wait of a stage, Q the
// menu's); a program that takes none of them is stopped.
constexpr int kMostWayOutKeys = 8;

// A picture file the game takes, every picture blank: the check's screen is never seen.
std::vector<std::uint8_t> blank_picture_file() {
  std::vector<std::uint8_t> file;
  for (const int bytes : draw::kRecordBytes) {
    // Pieces are 29 x 29, walls 30 x 30, the menu picture 64 x 58: each fills its record.
    const int side = bytes == draw::gazobit ? 29 : bytes == draw::daigazobit ? 30 : 64;
    const int high = bytes == draw::kyodaigazobit ? 58 : side;
    const std::size_t at = file.size();
    file.resize(at + static_cast<std::size_t>(bytes));
    file[at] = static_cast<std::uint8_t>(side - 1);
    file[at + 2] = static_cast<std::uint8_t>(high - 1);
  }
  return file;
}

// The hints, answered by a search on the check's own thread when H asks (whether a hint
// was shown depends on it), and never for the dead-end warning, which moves nothing. Once
// a hint has been shown the play is a hinted one and no more searching tells anything;
// and the searches a check makes are bounded, whatever its keys: past the bound every H
// counts as a hint shown, so that a play is never taken for an unhelped one unproved.
class HintsAsked final : public solver::HintsElsewhere {
 public:
  void start(const board::Catalogue& c, const board::Board& start) override {
    search_.start(c, start, solver::HintService::Builder::kFirstQuestion);
  }
  solver::NextMove ask(const board::Board& b) override {
    if (shown_ || ++searches_ > kMostSearches) return {true, 1, 1};
    const solver::NextMove next = search_.ask(b);
    shown_ = next.solvable;
    return next;
  }
  std::optional<solver::NextMove> try_ask(const board::Board&) override { return std::nullopt; }
  void leave() override {
    search_.leave();
    shown_ = false;
  }

 private:
  static constexpr int kMostSearches = 64;
  solver::HintService search_;
  bool shown_ = false;  // a hint was shown in the stage being played
  int searches_ = 0;
};

}  // namespace

ReplayCheck check_replay(const replay::Replay& r, const game::StageSet* pack) {
  pc98::MemoryStorage files;
  const std::vector<std::uint8_t> pictures = blank_picture_file();
  files.replace(pc98::kPictureFile, pictures);
  files.put(pc98::kBestMovesFile, std::string(game::kBestMovesBytes, '0'));

  ReplayCheck out;
  std::unique_ptr<pc98::Machine> machine;
  bool ended = false;    // a play has ended: the replay's, or the one the way out left
  bool ran_out = false;  // the keys ran out before the play ended
  int way_out = 0;       // keys typed to leave
  sim::SimOptions options;
  options.storage = &files;
  options.keep_beeper = false;
  options.time_limit = kBudget;
  game::PlayKeeper plays([&](const game::FinishedPlay& play) {
    if (std::exchange(ended, true)) return;
    if (!ran_out) {
      out.play = play;
      out.hinted = replay::read_replay(play.replay).replay.hinted;
    }
    // The replay's keys end with its play: what it holds beyond is never played.
    out.keys_after = static_cast<int>(machine->playback.left());
    while (!machine->keys.empty()) {
      machine->keys.pop();
      ++out.keys_after;
    }
    machine->playback = {};
  });
  options.out_of_keys = [&]() -> std::optional<std::uint8_t> {
    if (++way_out > kMostWayOutKeys) return std::nullopt;
    if (!ended) ran_out = true;
    return static_cast<std::uint8_t>(ended ? 'q' : 'm');
  };
  sim::SimHost host(std::move(options));
  machine = std::make_unique<pc98::Machine>(host);
  game::load_playback(*machine, r);
  HintsAsked hints;
  try {
    game::run_program(*machine, game::options_of(r), pack, &hints, &plays);
  } catch (const pc98::Quit&) {
    out.over_budget = true;  // past the time budget, or deaf to every way out
  }
  const board::Catalogue& stages = pack ? pack->catalogue : board::builtin_catalogue();
  out.target = stages.mokuhyo[pack ? 0 : r.stage[0] - '0'];
  return out;
}

std::string describe(const replay::Replay& r, const ReplayCheck& check) {
  const std::string stage = r.builtin_stage() ? "stage " + r.stage : "the pack stage " + r.stage;
  if (!check.play) {
    return stage + (check.over_budget ? ": the play goes on past the check's budget"
                                      : ": the keys end before the play does");
  }
  std::string out = stage + ": ";
  out += check.play->solved ? "solved in " : "left after ";
  out += std::to_string(check.play->moves) + (check.play->moves == 1 ? " move" : " moves");
  if (check.play->solved) {
    out += check.within_target() ? ", within" : ", over";
    out += " the target of " + std::to_string(check.target);
  }
  if (check.hinted) out += ", hints used";
  if (check.keys_after > 0) {
    out += "; then " + std::to_string(check.keys_after) +
           (check.keys_after == 1 ? " key" : " keys") + " after the play, not played";
  }
  return out;
}

}  // namespace torikago::check
