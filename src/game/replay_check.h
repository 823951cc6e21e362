#pragma once
// A replay played headless on virtual time, its writes kept in memory: what it comes to,
// believed because it was played, not because the file says so. Every host checks with
// this one run: the simulation's --verify, the desktop and the page before they keep a
// record play.

#include <optional>
#include <string>

#include "game/stage_set.h"
#include "pc98/host.h"
#include "pc98/storage.h"
#include "replay/replay.h"

namespace torikago::game {

struct ReplayCheck {
  std::optional<pc98::Host::FinishedPlay> play;  // none: the keys ended before the play did
  int target = 0;                                // the stage's target moves
  bool within_target() const { return play && play->solved && play->moves <= target; }
  bool solved() const { return play && play->solved; }
};

// Plays the replay's keys with its options (its pack stage's set given as `pack`);
// `files` gives the picture file (and the records the menu shows), and is never written.
ReplayCheck check_replay(const replay::Replay& r, const StageSet* pack, pc98::Storage& files);

// One line for the terminal: stage, moves, solved or not, the target, hints used.
std::string describe(const replay::Replay& r, const ReplayCheck& check);

}  // namespace torikago::game
