// When the page's wait shows a changed frame, and how long it sleeps for it: never a
// sleep of nothing for a frame the wait will not present.

#include "host/web/frame_look.h"

#include <gtest/gtest.h>

#include <string>

namespace torikago::host {
namespace {

using pc98::kMillisecond;
using pc98::Micros;

struct Case {
  const char* name;
  Micros t, deadline, due;
  bool presents_now;
  Micros look;  // where the wait sleeps to
};

class FrameLook : public testing::TestWithParam<Case> {};

TEST_P(FrameLook, PresentsWithTimeLeftAndSleepsUntilItWill) {
  const Case& c = GetParam();
  EXPECT_EQ(presents_frame(c.t, c.deadline, c.due), c.presents_now) << c.name;
  EXPECT_EQ(frame_look(c.t, c.deadline, c.due), c.look) << c.name;
}

constexpr Micros ms = kMillisecond;

INSTANTIATE_TEST_SUITE_P(
    Waits, FrameLook,
    testing::Values(Case{"DueTheWaitLong", 10 * ms, 30 * ms, 5 * ms, true, 10 * ms},
                    Case{"DueLaterWithinTheWait", 10 * ms, 30 * ms, 20 * ms, false, 20 * ms},
                    // Too little of the wait is left at the frame's time: the frame is the next
                    // wait's, and this one sleeps to its end.
                    Case{"DueTooLittleLeft", 10 * ms, 11 * ms, 5 * ms, false, 11 * ms},
                    Case{"DueNearTheEnd", 10 * ms, 30 * ms, 29 * ms, false, 30 * ms},
                    // A run of short waits shows a frame that fell that far behind.
                    Case{"Overdue", 60 * ms, 61 * ms, 5 * ms, true, 60 * ms},
                    Case{"OverdueWithinTheWait", 10 * ms, 11 * ms, -39 * ms - 500, false,
                         10 * ms + 500}),
    [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace torikago::host
