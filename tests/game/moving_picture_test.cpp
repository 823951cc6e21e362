// The moving picture of a run: the frames the simulation host presents at its display
// rate, written as a GIF with their real delays, and the slides still seen frame by
// frame when they run faster.

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/sim_run.h"
#include "host/sim/captures.h"
#include "host/sim/gif_recorder.h"

namespace torikago::game::testing {
namespace {

struct Presented {
  std::vector<pc98::Micros> times;
  std::vector<std::vector<std::uint32_t>> screens;
};

// Runs keys with a display at the recording's rate, keeping every presented frame.
void run_presenting(SimRun& r, const std::string& keys, const Options& o, Presented& out,
                    sim::GifRecorder* gif = nullptr) {
  sim::SimOptions so;
  so.frame_period = sim::kGifFramePeriod;
  so.present = [&out, gif](pc98::Micros t, const pc98::Machine& m) {
    out.times.push_back(t);
    out.screens.push_back(sim::compose_screen(m).rgb);
    if (gif) gif->present(t, m);
  };
  r.run(keys, so, o);
}

TEST(MovingPicture, HoldsEveryPresentedFrameWithItsRealDelay) {
  SimRun r;
  const fs::path file = r.dir / "solve.gif";
  sim::GifRecorder gif;
  ASSERT_EQ(gif.open(file.string()), "");
  Presented seen;
  run_presenting(r, stage0_play(kStage0In16, "x"), Options{}, seen, &gif);
  ASSERT_TRUE(r.stopped_waiting());
  ASSERT_EQ(gif.close(r.m->now(), *r.m), "");

  // The frames the host presented that changed the picture, and the end of the run if it
  // changed after the last of them.
  int changed = 0;
  for (std::size_t i = 0; i < seen.screens.size(); ++i) {
    changed += i == 0 || seen.screens[i] != seen.screens[i - 1];
  }
  const bool end_differs = sim::compose_screen(*r.m).rgb != seen.screens.back();
  int error = 0;
  GifFileType* in = DGifOpenFileName(file.c_str(), &error);
  ASSERT_NE(in, nullptr) << GifErrorString(error);
  ASSERT_EQ(DGifSlurp(in), GIF_OK);
  const int frames = in->ImageCount;
  EXPECT_EQ(frames, changed + (end_differs ? 1 : 0));
  EXPECT_EQ(frames, gif.frames());
  long hundredths = 0;
  for (int i = 0; i < frames; ++i) {
    GraphicsControlBlock gcb;
    ASSERT_EQ(DGifSavedExtensionToGCB(in, i, &gcb), GIF_OK);
    hundredths += gcb.DelayTime;
  }
  DGifCloseFile(in, &error);
  // From the first frame to the end of the run, and the last screen's stand after it.
  const pc98::Micros end =
      (r.m->now() + sim::kGifFramePeriod - 1) / sim::kGifFramePeriod * sim::kGifFramePeriod;
  EXPECT_EQ(hundredths * 10000, end - seen.times.front() + sim::kGifLastFrameHold);
  EXPECT_GT(frames, 100);  // sixteen slides, frame by frame
}

// A recording opens on the first whole screen: the menu with its speech bubble, even with
// the stage's key typed ahead; without the rule it opened on the menu half drawn.
TEST(MovingPicture, StartsOnTheFirstWholeScreen) {
  SimRun at_rest;
  at_rest.run("");
  ASSERT_TRUE(at_rest.stopped_waiting());
  const std::vector<std::uint32_t> menu = sim::compose_screen(*at_rest.m).rgb;
  for (const bool rule : {false, true}) {
    SCOPED_TRACE(rule ? "from the first key wait" : "from the start");
    SimRun r;
    Presented seen;
    sim::SimOptions so;
    so.frame_period = sim::kGifFramePeriod;
    so.present_from_first_key_wait = rule;
    so.present = [&seen](pc98::Micros t, const pc98::Machine& m) {
      seen.times.push_back(t);
      seen.screens.push_back(sim::compose_screen(m).rgb);
    };
    r.run("08", so);
    ASSERT_FALSE(seen.screens.empty());
    int differ = 0;
    for (std::size_t i = 0; i < menu.size(); ++i) differ += seen.screens.front()[i] != menu[i];
    EXPECT_EQ(differ == 0, rule) << differ << " at " << seen.times.front();
  }
}

// Stage 0's first move up slides three birds two cells; at every speed but 8 the display
// catches it on the way (where it ends shows at the next frame, as the end of a run is
// added by the recorder).
TEST(MovingPicture, FasterSlidesAreStillSeenMoving) {
  for (int speed : {1, 2, 4, 8}) {
    SCOPED_TRACE(speed);
    Options o;
    o.speed = speed;
    SimRun r;
    Presented seen;
    run_presenting(r, "08", o, seen);
    SimRun still;
    Presented before;
    run_presenting(still, "0", o, before);
    // The frames from the stage's first screen on, and how many show the slide under way.
    const std::size_t first = before.screens.size() - 1;
    ASSERT_GT(seen.screens.size(), first);
    const auto between = static_cast<int>(seen.screens.size() - first) - 2;
    if (speed < 8) {
      EXPECT_GE(between, 1);
    }
    EXPECT_LE(between, 30 / speed);
  }
}

}  // namespace
}  // namespace torikago::game::testing
