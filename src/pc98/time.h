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

}  // namespace torikago::pc98
