/*
 * Turns a replay into the options it runs under and into the stage digit and timed keys that the
 * machine's playback types.
 */
#include "game/replay_play.h"

#include <vector>

namespace torikago::game {

Options options_of(const replay::Replay& r) {
  Options o;
  o.lang = r.english ? Lang::en : Lang::ja;
  o.speed = r.speed;
  o.hints = r.hints;
  o.redo = r.redo;
  o.target = r.target;
  return o;
}

void load_playback(pc98::Machine& m, const replay::Replay& r, int faster) {
  std::vector<pc98::TimedKey> keys;
  keys.reserve(r.keys.size());
  for (const replay::ReplayKey& k : r.keys) {
    // Integer division drops the fraction: at 4, a key at 10 is typed at 2. The divisor must not
    // be 0.
    keys.push_back({k.us / faster, k.byte});
  }
  const char digit = r.builtin_stage() ? r.stage[0] : '0';
  m.playback.load(static_cast<std::uint8_t>(digit), r.chosen_after_us / faster, std::move(keys));
}

}  // namespace torikago::game
