#include "pc98/beeper.h"

#include <algorithm>

namespace torikago::pc98 {

Beeper::Beeper() {
  events_.reserve(4096);
}

// Append only: hosts and renderers take the record from where they stopped reading.
void Beeper::record(Event e) {
  events_.push_back(e);
}

void Beeper::trim_before(std::size_t i) {
  if (i <= first_) return;
  const std::size_t taken = std::min(i, end_index()) - first_;
  // Dropping the front moves what stays; done only once it is at least half of the record
  // (and more than a few), that costs a constant per event.
  constexpr std::size_t kBatch = 256;
  if (taken < kBatch || taken * 2 < events_.size()) return;
  events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(taken));
  first_ += taken;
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
