// The farewell: the two waits by the clock's seconds, every pass of the flight shown,
// and a black screen at the end.

#include "draw/farewell.h"

#include <gtest/gtest.h>

#include <vector>

#include "draw/display_device.h"
#include "draw/draw_fixture.h"
#include "draw/test_pictures.h"
#include "host/sim/sim_host.h"

namespace torikago::draw::testing {
namespace {

class Farewell : public DrawFixture {
 protected:
  // Records when the screen first showed 28 birds all facing right, and when the first
  // flying bird appeared, and the lowest flying bird's height at every frame.
  void watch() {
    on_present = [this](const pc98::Machine& mm) {
      int facing_right = 0;
      int lowest = -1;
      for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 639; ++x) {
          const int pic = picture_at(mm.vram, x, y);
          facing_right += pic == 8;
          if (pic == 22) lowest = y;
        }
      }
      if (facing_right == 28 && turned < 0) turned = host.now();
      if (lowest >= 0 && flew < 0) flew = host.now();
      if (lowest >= 0 && (heights.empty() || heights.back() != lowest)) heights.push_back(lowest);
    };
  }

  Pictures p = tagged_pictures();
  pc98::Micros turned = -1;
  pc98::Micros flew = -1;
  std::vector<int> heights;
};

TEST_F(Farewell, WaitsTwoClockSecondsAcross59AndFliesEveryBirdOffTheTop) {
  host.seconds = [](pc98::Micros t) { return static_cast<int>((58 + t / 1'000'000) % 60); };
  watch();
  const pc98::Micros t0 = m.now();
  farewell(d, p);
  // The first wait ends as 58 turns 59, the second as 59 turns 0.
  EXPECT_GE(turned, 1'000'000);
  EXPECT_LT(turned, 1'200'000);
  EXPECT_GE(flew, 2'000'000);
  EXPECT_LT(flew, 2'100'000);
  EXPECT_EQ(host.time_of_day(flew).ti_sec, 0);
  // The birds of the lowest row move up 6 pixels a pass and are drawn until y = 2;
  // every pass was presented.
  std::vector<int> expected;
  for (int y = 254; y >= 2; y -= 6) expected.push_back(y);
  EXPECT_EQ(heights, expected);
  EXPECT_EQ(count(0), 640L * 400);
  // The flight, paced by its drawing alone, takes a few seconds.
  const pc98::Micros flight = m.now() - t0 - flew;
  EXPECT_GT(flight, 2'500'000);
  EXPECT_LT(flight, 5'000'000);
}

TEST_F(Farewell, TheSecondWaitCountsFromTheFirstWaitsLastReading) {
  // A clock that steps twice in quick succession: 58, 59 at 1 s, 0 at 1.05 s, 1 at 3 s.
  // The turned birds are drawn at 59; the second wait sees 0 at its first reading, where
  // a fresh reading would have waited for 1.
  host.seconds = [](pc98::Micros t) {
    return t < 1'000'000 ? 58 : t < 1'050'000 ? 59 : t < 3'000'000 ? 0 : 1;
  };
  watch();
  farewell(d, p);
  EXPECT_GE(flew, 1'000'000);
  EXPECT_LT(flew, 1'300'000);
  EXPECT_EQ(count(0), 640L * 400);
}

// On the simulation host's own clock (the tests above give theirs as a function).
TEST(OnTheSimHost, TheFarewellWaitsAcross59AndEndsOnABlackScreen) {
  sim::SimOptions options;
  options.clock.second = 58;
  sim::SimHost host(options);
  pc98::Machine m{host};
  DisplayDevice d{m};
  open_graphics(d);
  farewell(d, tagged_pictures());
  // Two clock seconds (58 to 59 to 0), then a flight of a few seconds.
  EXPECT_GT(m.now(), 4'500'000);
  EXPECT_LT(m.now(), 5'200'000);
  for (int y = 0; y < pc98::kScreenHeight; ++y)
    for (int x = 0; x < pc98::kScreenWidth; ++x) ASSERT_EQ(m.vram.px[y][x], 0) << x << "," << y;
}

}  // namespace
}  // namespace torikago::draw::testing
