#include "pc98/beeper.h"

namespace torikago::pc98 {

Beeper::Beeper() {
  events_.reserve(4096);
}

// Append only: hosts and renderers take the record from where they stopped reading.
void Beeper::record(Event e) {
  events_.push_back(e);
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
