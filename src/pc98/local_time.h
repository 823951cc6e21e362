#pragma once
// The machine's clock on a real host: the local time of day at a moment of the wall clock.

#include <chrono>

#include "pc98/time.h"

namespace torikago::pc98 {

TimeOfDay local_time_of_day(std::chrono::system_clock::time_point wall);

}  // namespace torikago::pc98
