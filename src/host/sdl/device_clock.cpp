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
  recent_[static_cast<std::size_t>(callbacks_ % kTrendBuffers)] = {static_cast<double>(at - first_),
                                                                   lead};
  ++callbacks_;
  const double fall = kSlowest + std::max(0.0, -trend());
  envelope_ =
      callbacks_ == 1 ? lead : std::max(lead, envelope_ - fall * static_cast<double>(at - last_));
  last_ = at;
}

double DeviceClock::trend() const {
  const long n = std::min<long>(callbacks_, kTrendBuffers);
  if (n < 2) return 0;
  double mean_at = 0, mean_lead = 0;
  for (long i = 0; i < n; ++i) {
    mean_at += recent_[static_cast<std::size_t>(i)].at;
    mean_lead += recent_[static_cast<std::size_t>(i)].lead;
  }
  mean_at /= static_cast<double>(n);
  mean_lead /= static_cast<double>(n);
  double sxx = 0, sxy = 0;
  for (long i = 0; i < n; ++i) {
    const Lead& p = recent_[static_cast<std::size_t>(i)];
    sxx += (p.at - mean_at) * (p.at - mean_at);
    sxy += (p.at - mean_at) * (p.lead - mean_lead);
  }
  return sxx > 0 ? sxy / sxx : 0;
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
