#pragma once
// A simulated player: how hard a stage feels to someone who does not search the whole
// tree. It plays as a careful person might: it looks two tilts ahead for a catch, never
// tilts into a position it has already stood in on this try, and takes a move back when
// every tilt from where it stands leads somewhere it has been. A try ends solved, at the
// move limit with nothing left to take back, or when its patience (a count of tilts, the
// taken-back ones too) runs out. Many tries, each with its own seeded choices among equal
// tilts, give a success rate; the same stage gives the same figures on every machine.

#include <atomic>
#include <cstdint>

#include "stages/pack.h"

namespace torikago::generate {

inline constexpr int kPlayerTries = 24;
inline constexpr int kPlayerPatience = 5000;  // tilts a try may make, taken-back ones too

struct PlayerRating {
  int success_per_mille = 0;  // of kPlayerTries tries, how many solved, in tenths of a percent
  int mean_tilts = 0;         // tilts the solved tries made, on average (0: none solved)
};

// `stop`, when given and set, ends the tries early (the figures then mean nothing).
PlayerRating simulate_player(const stages::Stage& s, const std::atomic<bool>* stop = nullptr);

}  // namespace torikago::generate
