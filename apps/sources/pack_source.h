#pragma once
// The programs' --stages argument: a pack file's path or a pack's share code, read,
// checked and proved by the solver, ready for the game.

#include <optional>
#include <string>

#include "game/stage_set.h"
#include "generate/daily.h"
#include "stages/prove.h"

namespace torikago::apps {

struct PackSource {
  std::optional<game::StageSet> set;  // set when the pack is good
  stages::ProvedPack proved;          // the pack and its solutions, when it is
  std::string error;                  // otherwise every problem, one per line
};

// An existing path is read as a pack file (at most kMaxPackBytes); the name of a ready
// pack ("journey-3") reads that pack from the ready packs' folder; anything else that
// could be a code is decoded. Messages are in English, for the terminal.
PackSource load_pack_source(const std::string& argument);

// The stage of the day for a date, with its records under the date. Never fails but for a
// day whose seed makes no solvable stage at all (then `error` says so).
PackSource load_daily(const generate::Date& date);

// Makes the folder that a pack's records file goes in, in the current folder; the game
// tells the player if a records file cannot be written there after all.
void make_pack_records_folder();

}  // namespace torikago::apps
