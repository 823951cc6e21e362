#include "generate/player.h"

#include <bit>
#include <string>
#include <vector>

#include "generate/position_set.h"
#include "generate/random_stream.h"
#include "generate/rating.h"
#include "solver/compact_stage.h"

namespace torikago::generate {
namespace {

int caught(const solver::Position& p) {
  return std::popcount(p.caught);
}

// What a tilt promises, seen two tilts ahead: the birds caught by it, or else by the best
// tilt after it, a catch now worth more than one later.
int promise(const solver::CompactStage& c, const solver::Position& next) {
  int best = 2 * caught(next);
  if (next.birds == 0) return best + 1000;
  for (int d = 1; d <= 4; ++d) {
    const solver::Position after = solver::tilt(c, next, d);
    best = std::max(best, 2 * caught(after) - 1 + (after.birds == 0 ? 1000 : 0));
  }
  return best;
}

// The seed of a stage's tries: its map, so that the figures are the stage's own.
std::uint64_t seed_of(const stages::Stage& s) {
  std::uint64_t h = 0xCBF29CE484222325u;
  for (const std::string& row : s.rows) {
    for (const char ch : row) h = (h ^ static_cast<unsigned char>(ch)) * 0x100000001B3u;
    h = (h ^ '\n') * 0x100000001B3u;
  }
  return h;
}

// One try: the tilts it made when it solved the stage, or 0.
int one_try(const solver::CompactStage& c, RandomStream& r) {
  std::vector<solver::Position> path{c.start};
  thread_local PositionSet been;
  been.start();
  been.insert(c.start);
  for (int tilts = 0; tilts < kPlayerPatience;) {
    const solver::Position at = path.back();
    int best = -1, ties = 0;
    solver::Position chosen;
    if (static_cast<int>(path.size()) <= board::kMoveLimit) {
      for (int d = 1; d <= 4; ++d) {
        const solver::Position next = solver::tilt(c, at, d);
        if (been.contains(next)) continue;
        const int value = promise(c, next);
        // Among equal promises, each is as likely: the k-th tie replaces the choice with
        // chance 1/k.
        if (value > best) {
          best = value;
          ties = 1;
          chosen = next;
        } else if (value == best && r.below(static_cast<std::uint32_t>(++ties)) == 0) {
          chosen = next;
        }
      }
    }
    ++tilts;
    if (best < 0) {  // nowhere new to go from here: one move back
      path.pop_back();
      if (path.empty()) return 0;
      continue;
    }
    if (chosen.birds == 0) return tilts;
    been.insert(chosen);
    path.push_back(chosen);
  }
  return 0;
}

}  // namespace

PlayerRating simulate_player(const stages::Stage& s, const std::atomic<bool>* stop) {
  const board::Catalogue catalogue = catalogue_of(s);
  solver::CompactStage c;
  solver::make_compact_stage(c, catalogue, 0);
  const std::uint64_t seed = seed_of(s);
  int solved = 0, tilts = 0;
  for (int t = 0; t < kPlayerTries && (stop == nullptr || !*stop); ++t) {
    RandomStream r(seed, static_cast<std::uint64_t>(t));
    if (const int n = one_try(c, r); n > 0) {
      ++solved;
      tilts += n;
    }
  }
  return PlayerRating{solved * 1000 / kPlayerTries, solved > 0 ? tilts / solved : 0};
}

}  // namespace torikago::generate
