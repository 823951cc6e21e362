#pragma once
// The desktop's kept plays: a folder of replay files whose names sort by date and say
// the stage and the moves. Of each stage it keeps the last play and the plays that set a
// record (believed only once a headless run has proved them), at most kKeptRecords of
// those; the oldest go first.

#include <chrono>
#include <filesystem>
#include <string>

#include "pc98/host.h"

namespace torikago::host {

inline constexpr int kKeptRecords = 10;

// The stage's part of the file names: "stage0" for a built-in stage, "stage-ID" (the
// pack id of the stage alone) for a pack's.
std::string replay_stage_label(const std::string& replay_stage);

// Writes the play into the folder (made if missing) as a record when `proved_record`,
// else as the stage's last play, and drops what the bounds leave out. Returns "" or why
// it could not be kept.
std::string keep_play(const std::filesystem::path& folder, const pc98::Host::FinishedPlay& play,
                      const std::string& stage_label, bool proved_record,
                      std::chrono::system_clock::time_point when);

}  // namespace torikago::host
