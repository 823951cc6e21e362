// The background music as the stages drive it, read from the beeper's record.

#include "sound/music.h"

#include <gtest/gtest.h>

#include <string>

#include "game/sim_run.h"

namespace torikago::game::testing {
namespace {

constexpr pc98::Micros kSecond = 1000 * pc98::kMillisecond;
constexpr pc98::Micros kGap = 4 * pc98::kTick;

// The first switch-on at or after t; fails the test if there is none.
pc98::Beeper::Event first_on(const SimRun& r, pc98::Micros t) {
  for (const auto& e : r.beeps()) {
    if (e.on && e.t >= t) return e;
  }
  ADD_FAILURE() << "no tone after " << t;
  return {};
}

int clicks(const SimRun& r) {
  int n = 0;
  for (const auto& e : r.beeps()) n += e.on && e.hz == 2000;
  return n;
}

TEST(Music, FirstNoteComesOneSecondAfterTheStart) {
  SimRun r;
  r.run("0<wait 2000>x");
  const pc98::Micros start = r.time_of("第 1手");  // printed right after the music start
  ASSERT_GT(start, 0);
  const auto e = first_on(r, 0);
  EXPECT_EQ(e.t, start + kSecond);
  EXPECT_EQ(e.hz, sound::rinji1[0]);
}

TEST(Music, MWithinTheFirstSecondGivesOnlyTheClick) {
  SimRun r;
  r.run("0mq");
  ASSERT_TRUE(r.ended());
  ASSERT_EQ(r.beeps().size(), 2u);
  EXPECT_TRUE(r.beeps()[0].on);
  EXPECT_EQ(r.beeps()[0].hz, 2000);
  EXPECT_FALSE(r.beeps()[1].on);
  EXPECT_EQ(r.beeps()[1].t, r.beeps()[0].t);
}

TEST(Music, LeavingDuringANoteResumesAfterAGap) {
  SimRun r;
  // M during note 0, then the stage again: its first step is the gap after note 0.
  r.run("0<wait 1300>m0<wait 3000>x");
  const pc98::Micros first = r.time_of("第 1手");
  const pc98::Micros second = r.time_of("第 1手", first);
  ASSERT_GT(second, first);
  EXPECT_EQ(first_on(r, first).t, first + kSecond);
  ASSERT_EQ(clicks(r), 1);
  const auto resumed = first_on(r, second);
  EXPECT_EQ(resumed.t, second + kSecond + kGap);
  EXPECT_EQ(resumed.hz, sound::rinji1[1]);
}

TEST(Music, SolveOverTheTargetPlaysOnThroughTheKeyWait) {
  SimRun r;
  r.run(stage0_play(kStage0In20, "<wait 40000>x"));
  ASSERT_TRUE(r.stopped_waiting());
  const pc98::Micros solved = r.time_of("もっと少ない手数でできる！");
  ASSERT_GT(solved, 0);
  ASSERT_LT(solved, 30 * kSecond);
  EXPECT_LT(first_on(r, solved).t, 40 * kSecond);  // music heard while waiting
  ASSERT_EQ(clicks(r), 1);
  const auto click = first_on(r, 40 * kSecond);
  EXPECT_EQ(click.hz, 2000);  // the stop comes with the key, not before
  EXPECT_LT(click.t, 40 * kSecond + 50 * pc98::kMillisecond);
}

TEST(Music, TheMoveLimitWaitKeepsThePlaying) {
  SimRun r;
  std::string keys = "0";
  for (int i = 0; i < 30; ++i) keys += "46";
  r.run(keys + "<wait 60000>m");
  const pc98::Micros asked = r.time_of("手数が多すぎます");
  ASSERT_GT(asked, 0);
  ASSERT_LT(asked, 50 * kSecond);
  EXPECT_LT(first_on(r, asked + kSecond).t, 60 * kSecond);
  EXPECT_EQ(clicks(r), 1);
}

}  // namespace
}  // namespace torikago::game::testing
