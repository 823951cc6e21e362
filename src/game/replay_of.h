#pragma once
// The replay of the play that just ended, in the replay file's text.

#include <string>
#include <vector>

#include "game/program_parts.h"
#include "pc98/key_playback.h"
#include "replay/replay.h"

namespace torikago::game {

// The stage as a replay names it: its digit, or for a pack's stage the share code of a
// pack of that stage alone (so that the replay plays without the pack).
std::string replay_stage(const board::Catalogue& catalogue, const StageRecords& records, int stage);

// The replay of a play of `stage` (as replay_stage names it) with the options it was
// played with and its keys.
replay::Replay replay_of(const Options& options, bool hinted, std::string stage,
                         const pc98::PlayKeys& keys, bool solved, int moves);

}  // namespace torikago::game
