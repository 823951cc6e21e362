/*
 * Drives the tone and timer services on virtual time, where a delay moves the clock by an exact
 * amount and due shots run on the way. Each test arms shots whose callback writes the time into a
 * log, then compares that log, the clock and the beeper's record with exact values. An empty log
 * proves something only if the clock went past the shot's due time, which is why some tests end
 * with a long delay.
 */
#include <gtest/gtest.h>

#include <vector>

#include "sound/sound_rig.h"

namespace torikago::sound {
namespace {

// Notes the time of every shot it is called for, as the callback sees it.
struct ShotLog {
  SoundRig* rig = nullptr;
  std::vector<Micros> at;
  static void record(void* self) {
    auto& log = *static_cast<ShotLog*>(self);
    log.at.push_back(log.rig->m.now());
  }
  // The callback carries this log's address, so the log must stay where it is for as long as the
  // shot is pending.
  TimerCallback callback() { return {record, this}; }
};

class ToneTimerTest : public ::testing::Test {
 protected:
  SoundRig rig;
  ShotLog log{&rig, {}};
};

TEST_F(ToneTimerTest, SoundAndNosoundSwitchTheBeeperAtTheCurrentTime) {
  rig.m.wait_until(250 * kMillisecond);
  rig.tone.sound(440);
  rig.tone.sound(880);  // a new pitch while sounding
  rig.tone.nosound();
  EXPECT_EQ(rig.beeps(),
            (std::vector<Beep>{{250'000, true, 440}, {250'000, true, 880}, {250'000, false, 880}}));
  EXPECT_FALSE(rig.m.beeper.is_on());
  EXPECT_EQ(rig.m.beeper.pitch(), 880u) << "nosound keeps the pitch";
}

TEST_F(ToneTimerTest, DelayWaitsExactlyAndFiresShotsMeanwhile) {
  rig.tone.pc98timer(3, log.callback());
  rig.tone.delay(75);
  EXPECT_EQ(rig.host.now(), 75 * kMillisecond);
  EXPECT_EQ(log.at, std::vector<Micros>{3 * kTick}) << "the shot runs at its due time";
}

TEST_F(ToneTimerTest, DelayOfZeroReturnsAtOnce) {
  rig.tone.pc98timer(1, log.callback());
  // The clock must still read 0 afterwards: a zero delay neither turns this charge into time nor
  // lets the armed shot run.
  rig.m.charge(5 * kMillisecond);  // drawing cost a wait would turn into time
  rig.tone.delay(0);
  EXPECT_EQ(rig.host.now(), 0);
  EXPECT_TRUE(log.at.empty());
}

TEST_F(ToneTimerTest, ArmingReplacesThePendingShotAndReturnsItsCallback) {
  ShotLog other{&rig, {}};
  // With nothing pending, the callback handed back is empty and tests as false.
  EXPECT_FALSE(rig.tone.pc98timer(5, log.callback()));
  const TimerCallback before = rig.tone.pc98timer(8, other.callback());
  EXPECT_EQ(before.fn, log.callback().fn);
  // Both logs share the same function, so only the context tells whose callback came back.
  EXPECT_EQ(before.context, &log);
  rig.tone.delay(200);
  EXPECT_TRUE(log.at.empty()) << "the replaced shot must never run";
  EXPECT_EQ(other.at, std::vector<Micros>{8 * kTick});
}

TEST_F(ToneTimerTest, CancelWaitsOneTickAndLeavesNoCallbackPending) {
  rig.tone.delay(30);
  rig.tone.pc98timer(1, log.callback());  // due within the tick the cancel waits
  const TimerCallback before = rig.tone.pc98timer(0, {});
  EXPECT_EQ(before.context, &log);
  EXPECT_EQ(rig.host.now(), 30 * kMillisecond + kTick);
  EXPECT_FALSE(rig.m.timer().pending);
  // Runs far past the old due time, so a shot that had survived the cancel would show in the log.
  rig.tone.delay(1000);
  EXPECT_TRUE(log.at.empty());
}

TEST_F(ToneTimerTest, CancelWithNothingPendingStillTakesOneTick) {
  rig.tone.pc98timer(0, {});
  EXPECT_EQ(rig.host.now(), kTick);
  EXPECT_FALSE(rig.m.timer().pending);
}

}  // namespace
}  // namespace torikago::sound
