#pragma once
// A machine on virtual time with the game's tone and timer services, and the beeper's
// record in a form that compares and prints.

#include <gtest/gtest.h>

#include <ostream>
#include <tuple>
#include <vector>

#include "host/sim/sim_host.h"
#include "pc98/machine.h"
#include "sound/tone_timer.h"

namespace torikago::sound {

using pc98::kMillisecond;
using pc98::kTick;
using pc98::Micros;

struct Beep {
  Micros t;
  bool on;
  unsigned hz;
  bool operator==(const Beep&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Beep& b) {
  return os << (b.on ? "on " : "off ") << b.hz << " Hz at " << b.t << " us";
}

struct SoundRig {
  sim::SimHost host;
  pc98::Machine m{host};
  ToneTimer tone{m};

  std::vector<Beep> beeps() const {
    std::vector<Beep> out;
    for (const auto& e : m.beeper.events()) out.push_back({e.t, e.on, e.hz});
    return out;
  }
  // The beeper events from time `from` on.
  std::vector<Beep> beeps_since(Micros from) const {
    std::vector<Beep> out;
    for (const Beep& b : beeps())
      if (b.t >= from) out.push_back(b);
    return out;
  }
};

}  // namespace torikago::sound
