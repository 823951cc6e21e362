// The clock record a real host gives the game: the local time of day, hundredths included.

#include "pc98/local_time.h"

#include <gtest/gtest.h>

#include <ctime>

#include "support/files.h"

namespace torikago::pc98 {
namespace {

struct Moment {
  const char* tz;
  long long ms_since_epoch;
  int hour, min, sec, hund;
};

TEST(LocalTime, GivesTheZonesTimeOfDayAndTheHundredthsOfItsSecond) {
  const Moment kMoments[] = {
      {"UTC0", 3'723'456, 1, 2, 3, 45},             // 01:02:03.456 on the first day
      {"UTC0", 86'399'999, 23, 59, 59, 99},         // the last hundredth of a day
      {"JST-9", 3'723'456, 10, 2, 3, 45},           // nine hours east
      {"XYZ+5", 1'700'000'000'010, 17, 13, 20, 1},  // five hours west, 10 ms into a second
  };
  for (const Moment& m : kMoments) {
    SCOPED_TRACE(m.tz);
    testing::ScopedEnv tz("TZ", m.tz);
    tzset();
    const TimeOfDay t = local_time_of_day(
        std::chrono::system_clock::time_point(std::chrono::milliseconds(m.ms_since_epoch)));
    EXPECT_EQ(t.ti_hour, m.hour);
    EXPECT_EQ(t.ti_min, m.min);
    EXPECT_EQ(t.ti_sec, m.sec);
    EXPECT_EQ(t.ti_hund, m.hund);
  }
  tzset();
}

}  // namespace
}  // namespace torikago::pc98
