// The slide and the farewell on the simulation host the programs run on: the same
// modelled time and the same screens as on the tests' own host.

#include "host/sim/sim_host.h"

#include <gtest/gtest.h>

#include <cstring>

#include "board/rules.h"
#include "draw/cells.h"
#include "draw/draw_cost.h"
#include "draw/fake_host.h"
#include "draw/farewell.h"
#include "draw/screen_view.h"
#include "draw/test_pictures.h"

namespace torikago::draw::testing {
namespace {

struct SlideRun {
  pc98::GraphicsMemory screen;
  pc98::Micros slide = 0;
};

// Stage 0 set up, then its first move up.
SlideRun first_move_up(pc98::Host& host) {
  pc98::Machine m{host};
  DisplayDevice d{m};
  std::int16_t gdriver = 0;
  std::int16_t gmode = 0;
  d.initgraph(&gdriver, &gmode, "");
  const Pictures p = tagged_pictures();
  ScreenView view(d, p);
  board::Catalogue c;
  board::data_yomi(c);
  board::Board b;
  board::hokosettei(b);
  board::syoki(b, c, view);
  b.st = 1;
  const pc98::Micros t0 = m.now();
  board::ugokasu(b, c, 2, view);
  SlideRun r;
  r.slide = m.now() - t0;
  r.screen = m.vram;
  return r;
}

TEST(OnTheSimHost, StageZerosFirstMoveUpTakesTheSameTimeAndEndsOnTheSameScreen) {
  sim::SimHost sim;
  FakeHost fake;
  const SlideRun a = first_move_up(sim);
  const SlideRun b = first_move_up(fake);
  EXPECT_EQ(a.slide, b.slide);
  EXPECT_GT(a.slide, 30 * cost::kPause);  // 30 frames and more
  EXPECT_EQ(std::memcmp(a.screen.px, b.screen.px, sizeof a.screen.px), 0);
}

TEST(OnTheSimHost, TheFarewellWaitsAcross59AndEndsOnABlackScreen) {
  sim::SimOptions options;
  options.clock.second = 58;
  sim::SimHost host(options);
  pc98::Machine m{host};
  DisplayDevice d{m};
  std::int16_t gdriver = 0;
  std::int16_t gmode = 0;
  d.initgraph(&gdriver, &gmode, "");
  farewell(d, tagged_pictures());
  // Two clock seconds (58 to 59 to 0), then a flight of a few seconds.
  EXPECT_GT(m.now(), 4'500'000);
  EXPECT_LT(m.now(), 5'200'000);
  for (int y = 0; y < pc98::kScreenHeight; ++y)
    for (int x = 0; x < pc98::kScreenWidth; ++x) ASSERT_EQ(m.vram.px[y][x], 0) << x << "," << y;
}

}  // namespace
}  // namespace torikago::draw::testing
