// The target on screen: a row of targets in the menu, the stage's target in play.

#include <gtest/gtest.h>

#include "game/sim_run.h"

namespace torikago::game::testing {
namespace {

TEST(Target, ShownUnderTheMenusCountsAndBesideTheBoardOnlyWhenChosen) {
  Options o;
  o.target = true;
  SimRun r;
  r.run("7", {}, o);  // stage 7 (target 57) waits for its first move
  ASSERT_TRUE(r.stopped_waiting());
  EXPECT_EQ(r.row(20), "                                                         目標 57手");
  EXPECT_EQ(count(r.console(), "目標手数\x1b[21;22H16\x1b[21;26H20\x1b[21;30H19\x1b[21;34H25"), 1);
  EXPECT_EQ(count(r.console(), "\x1b[21;58H46"), 1);

  SimRun plain;
  plain.run("7");
  EXPECT_EQ(count(plain.console(), "目標"), 0);
  EXPECT_EQ(plain.row(20), "");
}

}  // namespace
}  // namespace torikago::game::testing
