#include "pc98/beeper.h"

#include <algorithm>

namespace torikago::pc98 {

Beeper::Beeper() {
  events_.reserve(4096);
}

// Events stay in time order even when a timer shot, fired inside a wait, records at its
// due time after the main flow recorded at a later, not yet waited-for time. Events of
// the same time keep the order of the calls, so a click stays on-then-off.
void Beeper::record(Event e) {
  auto at = std::upper_bound(events_.begin(), events_.end(), e.t,
                             [](Micros t, const Event& x) { return t < x.t; });
  events_.insert(at, e);
}

void Beeper::sound(Micros t, unsigned hz) {
  on_ = true;
  hz_ = hz;
  record({t, true, static_cast<std::uint16_t>(hz)});
}

void Beeper::nosound(Micros t) {
  on_ = false;
  record({t, false, static_cast<std::uint16_t>(hz_)});
}

}  // namespace torikago::pc98
