// A long run that asks for no beeper log and no WAV keeps almost none of the beeper's
// record: its memory stays flat however long it plays. Counted in kept events, not timed.

#include <gtest/gtest.h>

#include <string>

#include "game/sim_run.h"

namespace torikago::game::testing {
namespace {

std::size_t kept_events(const pc98::Beeper& b) {
  return b.end_index() - b.first_index();
}

TEST(LongRun, KeepsTheBeeperRecordOnlyForALogOrAWav) {
  // Stage 0 with its music for five minutes, then the menu.
  const std::string keys = "0<wait 300000>m";
  for (const bool log : {false, true}) {
    SCOPED_TRACE(log ? "with a beeper log" : "without");
    SimRun r;
    sim::SimOptions options;
    sim::keep_for_captures(options, log, false);
    r.run(keys, options);
    ASSERT_TRUE(r.stopped_waiting());
    const pc98::Beeper& b = r.m->beeper;
    ASSERT_GT(b.end_index(), 600u);  // the tune switched the beeper hundreds of times
    if (log) {
      EXPECT_EQ(kept_events(b), b.end_index());
    } else {
      EXPECT_LT(kept_events(b), 300u) << kept_events(b);  // the record forgets 256 at a time
    }
  }
}

}  // namespace
}  // namespace torikago::game::testing
