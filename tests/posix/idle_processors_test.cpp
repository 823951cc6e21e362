// The solver's default lanes: the processors it may use, less those other work holds.

#include "host/posix/idle_processors.h"

#include <gtest/gtest.h>

namespace torikago::host {
namespace {

TEST(IdleProcessors, TheProcessorsLessTheOtherRunningTasks) {
  const struct {
    const char* loadavg;
    int processors, idle;
  } cases[] = {
      {"0.10 0.20 0.30 1/300 4242\n", 15, 15},  // only this one runs
      {"15.0 14.8 14.0 16/320 4242\n", 15, 1},  // a busy loop on every processor
      {"3.00 3.00 3.00 4/320 4242\n", 15, 12},
      {"40.0 40.0 40.0 41/320 4242\n", 2, 1},  // never fewer than one
      {"0.10 0.20 0.30 1/300 4242\n", 0, 1},
      {"", 8, 8},  // no /proc: every processor
      {"0.10 0.20 0.30 x/300 1\n", 8, 8},
      {"0.10 0.20 0.30 4", 8, 8},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(idle_processors_of(c.loadavg, c.processors), c.idle) << c.loadavg;
  }
  EXPECT_GE(idle_processors(), 1);
}

}  // namespace
}  // namespace torikago::host
