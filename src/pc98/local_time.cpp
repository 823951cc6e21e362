/*
 * Splits a moment of the wall clock into the local hour, minute, second and hundredth.
 */
#include "pc98/local_time.h"

#include <ctime>

namespace torikago::pc98 {

TimeOfDay local_time_of_day(std::chrono::system_clock::time_point wall) {
  const std::time_t secs = std::chrono::system_clock::to_time_t(wall);
  std::tm local{};
  localtime_r(&secs, &local);
  const auto within = wall.time_since_epoch() % std::chrono::seconds(1);
  TimeOfDay tod;
  tod.ti_hour = static_cast<std::uint8_t>(local.tm_hour);
  tod.ti_min = static_cast<std::uint8_t>(local.tm_min);
  tod.ti_sec = static_cast<std::uint8_t>(local.tm_sec);
  // Milliseconds cut down, not rounded, to hundredths: 987 ms gives 98, so a second never shows
  // 100.
  tod.ti_hund = static_cast<std::uint8_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(within).count() / 10);
  return tod;
}

}  // namespace torikago::pc98
