#pragma once
// The desktop's kept plays: a folder of replay files whose names give the play's time in
// UTC, the stage and the moves. Of each stage it keeps the last play and the plays that
// set a record (believed only once a headless run has proved them), at most kKeptRecords
// of those; the oldest go first.

#include <chrono>
#include <filesystem>
#include <string>

#include "game/surroundings.h"

namespace torikago::apps {

inline constexpr int kKeptRecords = 10;

// The stage's part of the file names: "stage3" for a built-in stage (no pack name), and
// "pack-NAME-stage3" for the stage of digit 3 of the pack NAME.
std::string replay_stage_label(int stage, const std::string& pack_name);

// Writes the play into the folder (made if missing) as a record when `proved_record`,
// else as the stage's last play, and drops what the bounds leave out: the play kept is
// the newest of its stage, the others go oldest first, by the time of their play.
// Returns "" or why it could not be kept.
std::string keep_play(const std::filesystem::path& folder, const game::FinishedPlay& play,
                      const std::string& stage_label, bool proved_record,
                      std::chrono::system_clock::time_point when);

}  // namespace torikago::apps
