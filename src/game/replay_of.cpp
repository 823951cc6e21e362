#include "game/replay_of.h"

#include <utility>

#include "stages/pack_catalogue.h"
#include "stages/share_code.h"

namespace torikago::game {

std::string replay_stage(const board::Catalogue& catalogue, const StageRecords& records,
                         int stage) {
  if (!records.pack) return std::string(1, static_cast<char>('0' + stage));
  const stages::Pack pack = stages::pack_of_catalogue(catalogue, records.count);
  stages::Pack alone;
  alone.stages.push_back(pack.stages[static_cast<std::size_t>(stage)]);
  return stages::encode_share_code(alone);
}

replay::Replay replay_of(const Options& options, bool hinted, std::string stage,
                         const pc98::PlayKeys& keys, bool solved, int moves) {
  replay::Replay r;
  r.stage = std::move(stage);
  r.english = options.lang == Lang::en;
  r.speed = options.speed;
  r.hints = options.hints;
  r.hinted = hinted;
  r.redo = options.redo;
  r.target = options.target;
  r.solved = solved;
  r.moves = moves;
  // At the clock's own resolution, so that a key typed back at its time is read when it
  // was read, and the play watched again is the play to the microsecond.
  r.chosen_after_us = keys.chosen_after;
  r.keys.reserve(keys.keys.size());
  for (const pc98::TimedKey& k : keys.keys) r.keys.push_back({k.at, k.byte});
  return r;
}

}  // namespace torikago::game
