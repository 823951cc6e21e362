// The farewell on the simulation host's own clock (the other drawing tests give theirs
// as a function): its waits across 59 and its black screen at the end.

#include "host/sim/sim_host.h"

#include <gtest/gtest.h>

#include "draw/display_device.h"
#include "draw/draw_fixture.h"
#include "draw/farewell.h"
#include "draw/test_pictures.h"

namespace torikago::draw::testing {
namespace {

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
