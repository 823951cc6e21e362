#include "generate/player.h"

#include <algorithm>
#include <bit>
#include <iterator>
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
// tilt after it, a catch now worth more than one later. The tilts after it are kept in
// `after`, for when the player makes it; the one the same way, `came`, leaves it where it
// is (and promises less than it does already).
int promise(const solver::CompactStage& c, const solver::Position& next, int came,
            solver::Position (&after)[4]) {
  int best = 2 * caught(next);
  if (next.birds == 0) return best + 1000;
  for (int d = 1; d <= 4; ++d) {
    if (d == came) {
      after[d - 1] = next;
      continue;
    }
    after[d - 1] = solver::tilt(c, next, d);
    best = std::max(best, 2 * caught(after[d - 1]) - 1 + (after[d - 1].birds == 0 ? 1000 : 0));
  }
  return best;
}

// A position of a try's path, with its four tilts, what each promises and the tilts after
// each, kept from the first time it is stood on: a move taken back stands on it again,
// and a tilt made finds the tilts from where it leads made already.
struct Step {
  explicit Step(const solver::Position& p) : at(p) {}
  solver::Position at;
  bool tilted = false;
  solver::Position next[4];
  int value[4];                  // kUnknown until asked for
  solver::Position after[4][4];  // after[k]: the tilts from next[k], with value[k]
};
constexpr int kUnknown = -1;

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
  thread_local std::vector<Step> path;
  path.clear();
  path.reserve(board::kMoveLimit + 1);  // a path never grows past the move limit
  path.emplace_back(c.start);
  thread_local PositionSet been;
  been.start();
  been.insert(c.start);
  for (int tilts = 0; tilts < kPlayerPatience;) {
    Step& at = path.back();
    int best = -1, ties = 0, chosen_tilt = 0;
    solver::Position chosen;
    if (static_cast<int>(path.size()) <= board::kMoveLimit) {
      if (!at.tilted) {
        for (int d = 1; d <= 4; ++d) {
          at.next[d - 1] = solver::tilt(c, at.at, d);
          at.value[d - 1] = kUnknown;
        }
        at.tilted = true;
      }
      for (int d = 1; d <= 4; ++d) {
        const solver::Position& next = at.next[d - 1];
        if (been.contains(next)) continue;
        int& value = at.value[d - 1];
        if (value == kUnknown) value = promise(c, next, d, at.after[d - 1]);
        // Among equal promises, each is as likely: the k-th tie replaces the choice with
        // chance 1/k.
        if (value > best) {
          best = value;
          ties = 1;
          chosen = next;
          chosen_tilt = d;
        } else if (value == best && r.below(static_cast<std::uint32_t>(++ties)) == 0) {
          chosen = next;
          chosen_tilt = d;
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
    Step& made = path.emplace_back(chosen);  // room was reserved: `at` stays where it is
    std::copy(std::begin(at.after[chosen_tilt - 1]), std::end(at.after[chosen_tilt - 1]),
              made.next);
    made.tilted = true;
    std::fill(std::begin(made.value), std::end(made.value), kUnknown);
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
