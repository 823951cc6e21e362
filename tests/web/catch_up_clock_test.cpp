// The page's clock: lateness is not counted, is caught up a tenth faster than real time,
// and the clock never runs backwards.

#include "host/web/catch_up_clock.h"

#include <gtest/gtest.h>

namespace torikago::host {
namespace {

using pc98::kMillisecond;
using pc98::Micros;

TEST(CatchUpClock, ALateWakeReadsTheDeadlineThenCatchesUp) {
  CatchUpClock clock;
  EXPECT_EQ(clock.at(5 * kMillisecond), 5 * kMillisecond);  // on time: real time
  clock.woke(10 * kMillisecond, 13 * kMillisecond);         // woken 3 ms late
  EXPECT_EQ(clock.at(13 * kMillisecond), 10 * kMillisecond);
  // A tenth faster: 10 ms of real time later the clock is 1 ms closer.
  EXPECT_EQ(clock.at(23 * kMillisecond), 21 * kMillisecond);
  EXPECT_EQ(clock.at(43 * kMillisecond), 43 * kMillisecond);  // caught up, real time again
  EXPECT_EQ(clock.at(60 * kMillisecond), 60 * kMillisecond);
}

TEST(CatchUpClock, WaitsOnTimeChangeNothingAndLatenessAddsUp) {
  CatchUpClock clock;
  clock.woke(10 * kMillisecond, 10 * kMillisecond);
  EXPECT_EQ(clock.lag_at(10 * kMillisecond), 0);
  clock.woke(10 * kMillisecond, 12 * kMillisecond);  // 2 ms late
  clock.woke(11 * kMillisecond, 15 * kMillisecond);  // the next wait late as well
  // The clock reads the last deadline: the second lateness came on top of what the
  // first had left.
  EXPECT_EQ(clock.at(15 * kMillisecond), 11 * kMillisecond);
  EXPECT_EQ(clock.lag_at(15 * kMillisecond), 4 * kMillisecond);
}

TEST(CatchUpClock, AStallLongerThanTheLimitIsLost) {
  CatchUpClock clock;
  clock.woke(kMillisecond, 5000 * kMillisecond);  // a hidden tab, five seconds late
  EXPECT_EQ(clock.lag_at(5000 * kMillisecond), CatchUpClock::kMaxLag);
  // Caught up within ten times the limit, and not a moment before.
  EXPECT_GT(clock.lag_at(6999 * kMillisecond), 0);
  EXPECT_EQ(clock.lag_at(7000 * kMillisecond), 0);
}

TEST(CatchUpClock, NeverRunsBackwards) {
  CatchUpClock clock;
  Micros last = clock.at(0);
  Micros deadline = 0;
  for (Micros real = 0; real < 2000 * kMillisecond; real += 700) {
    // Every wait aims 4 ms ahead of the clock and wakes up to 2.1 ms late.
    if (real % 3 == 0) {
      clock.woke(deadline, real);
      deadline = clock.at(real) + 4 * kMillisecond;
    }
    const Micros now = clock.at(real);
    ASSERT_GE(now, last) << real;
    last = now;
  }
}

}  // namespace
}  // namespace torikago::host
