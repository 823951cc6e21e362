#include "host/sdl/device_clock.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace torikago::host {

DeviceClock::DeviceClock(int sample_rate, int buffer_samples, pc98::Micros margin,
                         pc98::Micros resync)
    : rate_(sample_rate),
      buffer_us_(1e6 * buffer_samples / sample_rate),
      margin_(margin),
      resync_(resync) {}

bool DeviceClock::anchored() const {
  return callbacks_ >= kReferenceBuffers;
}

void DeviceClock::callback(pc98::Micros at, std::int64_t position) {
  if (callbacks_ == 0) first_ = at;
  // How far the stream's samples run ahead of our clock since the first buffer.
  const double lead =
      static_cast<double>(position) * 1e6 / rate_ - static_cast<double>(at - first_);
  if (callbacks_ < kReferenceBuffers)
    reference_ = callbacks_ == 0 ? lead : std::max(reference_, lead);
  envelope_ = callbacks_ == 0
                  ? lead
                  : std::max(lead, envelope_ - kSlowest * static_cast<double>(at - last_));
  last_ = at;
  ++callbacks_;
}

pc98::Micros DeviceClock::place(pc98::Micros t) {
  if (!placing_) {
    // An event at host time t reaches the device by t + margin, when the device holds
    // samples up to its queue and the buffer being rendered past that moment.
    origin_ = first_ - std::lround(reference_ + buffer_us_) - margin_;
    placing_ = true;
  }
  const auto drift = static_cast<pc98::Micros>(std::lround(envelope_ - reference_));
  if (std::abs(drift) >= resync_) {
    // A device that runs fast has played more samples than our clock says: place new
    // events later by as much, and the other way round.
    origin_ -= drift;
    reference_ += static_cast<double>(drift);
  }
  return t - origin_;
}

}  // namespace torikago::host
