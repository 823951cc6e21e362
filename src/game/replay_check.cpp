#include "game/replay_check.h"

#include <memory>

#include "board/catalogue.h"
#include "game/game.h"
#include "game/replay_play.h"
#include "pc98/machine.h"
#include "pc98/storage_scratch.h"

namespace torikago::game {
namespace {

// Virtual time, no display, the keys only the playback's: every wait jumps the clock.
// When the program waits for a key the playback will never type, the host types the way
// out itself (M, then Q at the menu), so the run ends by the program's own path: no
// exception unwinds it (the page's build catches none).
class HeadlessHost final : public pc98::Host {
 public:
  explicit HeadlessHost(pc98::Storage& files) : files_(files) {}
  std::string open_display() override { return ""; }
  void close_display() override {}
  pc98::Micros now() const override { return now_; }
  void wait(pc98::Micros deadline, bool until_key) override {
    const bool pending = machine_->playback.loaded() && !machine_->playback.done();
    if (until_key && machine_->keys.empty() && (!pending || deadline == pc98::kForever)) {
      // A play still going when the keys ran out is no play of the replay's.
      if (!play_) keys_ran_out_ = true;
      machine_->keys.push(play_ || way_out_ > 0 ? 'q' : 'm');
      ++way_out_;
      return;
    }
    if (deadline != pc98::kForever) now_ = std::max(now_, deadline);
  }
  // The clock runs from midnight with virtual time: the farewell times itself by it.
  pc98::TimeOfDay time_of_day(pc98::Micros t) const override {
    return pc98::virtual_time_of_day(0, t);
  }
  pc98::Storage& storage() override { return files_; }
  void play_finished(const FinishedPlay& play) override {
    // The first play that ends is the replay's: its keys end with it.
    if (!play_ && !keys_ran_out_) play_ = play;
  }
  bool keeps_plays() const override { return true; }
  const std::optional<FinishedPlay>& play() const { return play_; }

 private:
  pc98::Storage& files_;
  pc98::Micros now_ = 0;
  std::optional<FinishedPlay> play_;
  bool keys_ran_out_ = false;
  int way_out_ = 0;  // keys typed to leave
};

}  // namespace

ReplayCheck check_replay(const replay::Replay& r, const StageSet* pack, pc98::Storage& files) {
  pc98::ScratchStorage scratch(files);
  HeadlessHost host(scratch);
  auto machine = std::make_unique<pc98::Machine>(host);
  load_playback(*machine, r);
  // Hints show and warn but move nothing: without them the check needs no tables.
  Options options = options_of(r);
  options.hints = false;
  run_program(*machine, options, pack);
  ReplayCheck out;
  out.play = host.play();
  const board::Catalogue& stages = pack ? pack->catalogue : board::builtin_catalogue();
  out.target = stages.mokuhyo[pack ? 0 : r.stage[0] - '0'];
  return out;
}

std::string describe(const replay::Replay& r, const ReplayCheck& check) {
  const std::string stage = r.builtin_stage() ? "stage " + r.stage : "the pack stage " + r.stage;
  if (!check.play) return stage + ": the keys end before the play does";
  std::string out = stage + ": ";
  out += check.play->solved ? "solved in " : "left after ";
  out += std::to_string(check.play->moves) + " moves";
  if (check.play->solved) {
    out += check.within_target() ? ", within" : ", over";
    out += " the target of " + std::to_string(check.target);
  }
  if (r.hinted) out += ", hints used";
  return out;
}

}  // namespace torikago::game
