#pragma once
// The program's clock on the page: real time, less the time the browser woke the program
// late from a wait. After a late wake the clock reads the wait's deadline, then runs a
// tenth faster than real time until it has caught up, so lateness never adds up over a
// stage and the game keeps the simulation's pace; it never runs backwards.

#include <algorithm>

#include "pc98/time.h"

namespace torikago::host {

class CatchUpClock {
 public:
  // Lateness is caught up at 1/kCatchUp of real time, and never more than kMaxLag of it:
  // a longer stall (a hidden tab) is simply lost.
  static constexpr pc98::Micros kCatchUp = 10;
  static constexpr pc98::Micros kMaxLag = 200 * pc98::kMillisecond;

  // The clock at real time `real` (which never goes back).
  pc98::Micros at(pc98::Micros real) const { return real - lag_at(real); }
  // How far the clock is behind real time.
  pc98::Micros lag_at(pc98::Micros real) const {
    return std::max<pc98::Micros>(0, lag_ - (real - since_) / kCatchUp);
  }
  // A wait that should have ended at the clock's `deadline` ended at real time `real`.
  void woke(pc98::Micros deadline, pc98::Micros real) {
    const pc98::Micros late = at(real) - deadline;
    if (late <= 0) return;
    lag_ = std::min(lag_at(real) + late, kMaxLag);
    since_ = real;
  }

 private:
  pc98::Micros lag_ = 0;  // at real time since_
  pc98::Micros since_ = 0;
};

}  // namespace torikago::host
