#include "host/sim/replay_check.h"

#include <memory>

#include "board/catalogue.h"
#include "game/game.h"
#include "game/replay_play.h"
#include "host/sim/sim_host.h"
#include "pc98/machine.h"
#include "pc98/storage_scratch.h"

namespace torikago::sim {

ReplayCheck check_replay(const host::ReplaySource& source, pc98::Storage& files) {
  ReplayCheck out;
  pc98::ScratchStorage scratch(files);
  SimOptions run;
  run.storage = &scratch;
  run.keep_beeper = false;
  // The first play that ends is the replay's: its keys end with it.
  run.play_finished = [&out](const pc98::Host::FinishedPlay& play) {
    if (!out.play) out.play = play;
  };
  SimHost host(std::move(run));
  auto machine = std::make_unique<pc98::Machine>(host);
  game::load_playback(*machine, source.replay);
  try {
    // Hints show and warn but move nothing: without them the check needs no tables.
    game::Options options = source.options;
    options.hints = false;
    game::run_program(*machine, options, source.pack ? &*source.pack : nullptr);
  } catch (const pc98::Quit&) {
    // The keys ran out, at the menu or within the play.
  }
  const board::Catalogue& stages =
      source.pack ? source.pack->catalogue : board::builtin_catalogue();
  const int stage = source.pack ? 0 : source.replay.stage[0] - '0';
  out.target = stages.mokuhyo[stage];
  return out;
}

std::string describe(const host::ReplaySource& source, const ReplayCheck& check) {
  std::string stage =
      source.pack ? "the pack stage " + source.replay.stage : "stage " + source.replay.stage;
  if (!check.play) return stage + ": the keys end before the play does";
  std::string out = stage + ": ";
  out += check.play->solved ? "solved in " : "left after ";
  out += std::to_string(check.play->moves) + " moves";
  if (check.play->solved) {
    out += check.within_target() ? ", within" : ", over";
    out += " the target of " + std::to_string(check.target);
  }
  if (source.replay.hinted) out += ", hints used";
  return out;
}

}  // namespace torikago::sim
