#pragma once
// The programs' --replay argument: a replay file's path or a replay code, read and made
// ready to play: its options, its stage (a pack stage proved as any pack is), its keys.

#include <cstdint>
#include <optional>
#include <string>

#include "game/options.h"
#include "game/stage_set.h"
#include "pc98/machine.h"
#include "replay/replay.h"

namespace torikago::apps {

struct ReplaySource {
  replay::Replay replay;
  game::Options options;               // the options it was played with
  std::optional<game::StageSet> pack;  // a pack stage's pack of one
  std::string error;                   // non-empty: it cannot be played, and why
  bool ok() const { return error.empty(); }
};

// An existing path is read as a replay file; anything else that could be a code is
// decoded. Messages are in English, for the terminal.
ReplaySource load_replay_source(const std::string& argument);
ReplaySource replay_source_of(const replay::Replay& r);

}  // namespace torikago::apps
