#pragma once
// Time as the machine sees it: microseconds since the program started.

#include <cstdint>
#include <limits>

namespace torikago::pc98 {

using Micros = std::int64_t;
inline constexpr Micros kForever = std::numeric_limits<Micros>::max();
inline constexpr Micros kMillisecond = 1000;
inline constexpr Micros kTick = 10 * kMillisecond;  // the interval timer's unit

// The clock record: only ti_sec is used by the game.
struct TimeOfDay {
  std::uint8_t ti_min = 0;
  std::uint8_t ti_hour = 0;
  std::uint8_t ti_hund = 0;
  std::uint8_t ti_sec = 0;
};

// The time of day on a virtual clock that read `start` hundredths after midnight when the
// program began, at program time t.
inline TimeOfDay virtual_time_of_day(std::int64_t start, Micros t) {
  constexpr std::int64_t kHundredthsPerDay = 24LL * 60 * 60 * 100;
  const std::int64_t h = (start + t / 10000) % kHundredthsPerDay;
  TimeOfDay d;
  d.ti_hund = static_cast<std::uint8_t>(h % 100);
  d.ti_sec = static_cast<std::uint8_t>(h / 100 % 60);
  d.ti_min = static_cast<std::uint8_t>(h / 6000 % 60);
  d.ti_hour = static_cast<std::uint8_t>(h / 360000);
  return d;
}

}  // namespace torikago::pc98
