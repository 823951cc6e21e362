#pragma once
// A replay played headless on virtual time, its writes kept in memory: what it comes to,
// believed because it was played, not because the file says so.

#include <optional>
#include <string>

#include "host/posix/replay_source.h"
#include "pc98/host.h"
#include "pc98/storage.h"

namespace torikago::sim {

struct ReplayCheck {
  std::optional<pc98::Host::FinishedPlay> play;  // none: the keys ended before the play did
  int target = 0;                                // the stage's target moves
  bool within_target() const { return play && play->solved && play->moves <= target; }
  bool solved() const { return play && play->solved; }
};

// Plays the source's keys with its options; `files` gives the picture file (and the
// records the menu shows), and is never written.
ReplayCheck check_replay(const host::ReplaySource& source, pc98::Storage& files);

// One line for the terminal: stage, moves, solved or not, the target, hints used.
std::string describe(const host::ReplaySource& source, const ReplayCheck& check);

}  // namespace torikago::sim
