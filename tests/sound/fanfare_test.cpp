/*
 * Checks the fanfare's note table by itself, then plays the fanfare and the click on a machine
 * with virtual time and compares the beeper's record event by event. The expected record is built
 * from the same table, so a wrong entry shows in the table test and wrong timing in the playing
 * test. Both playing tests move the clock off zero first, so that times must count from the call.
 */
#include "sound/fanfare.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "sound/sound_rig.h"

namespace torikago::sound {
namespace {

TEST(FanfareForm, NineteenSoundedNotesOfTheAllowedShapes) {
  const std::set<unsigned> on_times = {45, 195, 395, 795};
  const std::set<unsigned> off_times = {105, 155, 205};
  std::set<unsigned> pitches;
  unsigned total = 0;
  for (int i = 0; i < kFanfareNotes; ++i) {
    const FanfareNote& n = kFanfare[i];
    SCOPED_TRACE(i);
    EXPECT_GE(n.hz, 329u);
    EXPECT_LE(n.hz, 659u);
    EXPECT_TRUE(on_times.count(n.on_ms)) << n.on_ms;
    EXPECT_TRUE(off_times.count(n.off_ms)) << n.off_ms;
    const unsigned step = n.on_ms + n.off_ms;
    // Neither part is a multiple of 50, only their sum: 45 + 105 = 150 and 195 + 155 = 350.
    EXPECT_EQ(step % 50, 0u);
    EXPECT_GE(step, 150u);
    EXPECT_LE(step, 1000u);
    pitches.insert(n.hz);
    total += step;
  }
  EXPECT_EQ(pitches.size(), 6u);
  EXPECT_EQ(total, 6600u);
}

TEST(Fanfare, PlaysEveryNoteInOrderForSixPointSixSeconds) {
  SoundRig rig;
  const Micros start = 3000 * kMillisecond;
  rig.m.wait_until(start);
  fanfare(rig.tone);
  // The call returns only after the silence that follows the last note, so the whole 6600 ms have
  // passed.
  EXPECT_EQ(rig.host.now(), start + 6600 * kMillisecond);

  std::vector<Beep> want;
  Micros t = start;
  for (const FanfareNote& n : kFanfare) {
    want.push_back({t, true, n.hz});
    want.push_back({t + n.on_ms * kMillisecond, false, n.hz});
    t += (n.on_ms + n.off_ms) * kMillisecond;
  }
  EXPECT_EQ(rig.beeps(), want);
  EXPECT_FALSE(rig.m.beeper.is_on());
  EXPECT_EQ(rig.m.beeper.pitch(), kFanfare[kFanfareNotes - 1].hz);
}

TEST(Click, SwitchesOnAt2000HzAndOffInTheSameInstant) {
  SoundRig rig;
  rig.m.wait_until(1234);
  click(rig.tone);
  EXPECT_EQ(rig.beeps(), (std::vector<Beep>{{1234, true, 2000}, {1234, false, 2000}}));
  EXPECT_FALSE(rig.m.beeper.is_on());
  EXPECT_EQ(rig.m.beeper.pitch(), 2000u);
}

}  // namespace
}  // namespace torikago::sound
