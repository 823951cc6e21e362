// Faster slides: the same play ends on the same screen, in a fraction of the slide time.

#include <gtest/gtest.h>

#include "game/sim_run.h"
#include "host/sim/captures.h"

namespace torikago::game::testing {
namespace {

// Stage 0 solved in its fewest moves, typed ahead: from the first move counter to the
// well-done message the time is the sixteen moves' scans and slides.
struct Timed {
  pc98::Micros play = 0;
  sim::Image screen;
};

Timed play_stage0(int speed) {
  SimRun r;
  Options o;
  o.speed = speed;
  r.run(stage0_play(kStage0In16), {}, o);
  Timed t;
  t.play = r.time_of("やったね") - r.time_of("第 1手");
  t.screen = sim::compose_screen(*r.m);
  return t;
}

TEST(Speed, SlidesRunThatManyTimesFasterAndEndTheSame) {
  const Timed one = play_stage0(1);
  ASSERT_GT(one.play, 0);
  for (int speed : {2, 4, 8}) {
    SCOPED_TRACE(speed);
    const Timed faster = play_stage0(speed);
    EXPECT_EQ(faster.screen.rgb, one.screen.rgb);
    const double ratio = static_cast<double>(faster.play) / static_cast<double>(one.play);
    EXPECT_NEAR(ratio * speed, 1.0, 0.02);
  }
}

}  // namespace
}  // namespace torikago::game::testing
