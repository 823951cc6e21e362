#include "sound/music.h"

#include <gtest/gtest.h>

#include <vector>

#include "sound/sound_rig.h"

namespace torikago::sound {
namespace {

constexpr Micros kSecond = 1000 * kMillisecond;
constexpr Micros kGap = 4 * kTick;

class MusicTest : public ::testing::Test {
 protected:
  void SetUp() override { load_tune(music, rig.tone); }

  Micros note_ticks(int k) const { return music.sdn[k] * kTick; }

  // Where note k begins when note `first` begins at `t`.
  Micros note_time(Micros t, int first, int k) const {
    for (int i = first; i < k; ++i) t += note_ticks(i) + kGap;
    return t;
  }

  // What the beeper must record for notes first..last (may wrap) from time t on: each
  // note switched on at its start and off after its length; a rest switches nothing on,
  // but its gap still calls nosound.
  std::vector<Beep> expected_notes(Micros t, int first, int count, unsigned pitch) const {
    std::vector<Beep> out;
    for (int i = 0; i < count; ++i) {
      const int k = (first + i) % kNotes;
      if (music.sdt[k] != 0) {
        pitch = static_cast<unsigned>(music.sdt[k]);
        out.push_back({t, true, pitch});
      }
      out.push_back({t + note_ticks(k), false, pitch});
      t += note_ticks(k) + kGap;
    }
    return out;
  }

  SoundRig rig;
  Music music;
};

TEST_F(MusicTest, NothingSoundsBeforeTheFirstSecond) {
  music_start(music);
  rig.m.wait_until(kSecond - 1);
  EXPECT_TRUE(rig.beeps().empty());
  rig.m.wait_until(kSecond);
  ASSERT_EQ(rig.beeps().size(), 1u);
  EXPECT_EQ(rig.beeps()[0], (Beep{kSecond, true, static_cast<unsigned>(music.sdt[0])}));
}

// One whole pass, exactly: every note its length then 4 ticks of silence, the rests
// silent, and after note 119 and its gap note 0 again.
TEST_F(MusicTest, OnePassKeepsEveryLengthAndGapThenStartsOver) {
  const Micros start = 2 * kSecond;
  rig.m.wait_until(start);
  music_start(music);
  const Micros wrap = note_time(start + kSecond, 0, kNotes);
  ASSERT_EQ(wrap - (start + kSecond), 9332 * kTick);
  rig.m.wait_until(wrap);

  std::vector<Beep> want = expected_notes(start + kSecond, 0, kNotes, 0);
  want.push_back({wrap, true, static_cast<unsigned>(music.sdt[0])});
  EXPECT_EQ(rig.beeps(), want);
  EXPECT_EQ(music.onpu, 1);
}

TEST_F(MusicTest, StopWithinTheFirstSecondOnlyClicks) {
  music_start(music);
  rig.m.wait_until(600 * kMillisecond);
  music_stop(music);
  const Micros click = 600 * kMillisecond + kTick;
  EXPECT_EQ(rig.beeps(), (std::vector<Beep>{{click, true, 2000}, {click, false, 2000}}));
  EXPECT_EQ(music.onpu, 0);
  rig.m.wait_until(10 * kSecond);
  EXPECT_EQ(rig.beeps().size(), 2u) << "no step may run after the stop";
}

// The sharpest case of the stop's guarantee: the next step falls due inside the tick
// that the cancel waits.
TEST_F(MusicTest, NoStepRunsAfterStopReturnsEvenWhenOneWasDueMeanwhile) {
  music_start(music);
  const Micros note0_end = kSecond + note_ticks(0);
  rig.m.wait_until(note0_end - 3 * kMillisecond);
  music_stop(music);
  EXPECT_FALSE(rig.m.timer().pending);
  EXPECT_FALSE(rig.m.beeper.is_on());
  EXPECT_EQ(rig.m.beeper.pitch(), 2000u);
  const Micros click = note0_end - 3 * kMillisecond + kTick;
  EXPECT_EQ(rig.beeps(), (std::vector<Beep>{{kSecond, true, static_cast<unsigned>(music.sdt[0])},
                                            {click, true, 2000},
                                            {click, false, 2000}}));
  EXPECT_EQ(music.onpu, 1) << "the gap after note 0 is still to come";
  rig.m.wait_until(10 * kSecond);
  EXPECT_EQ(rig.beeps().size(), 3u);
}

// A new stage goes on where the last one stopped: after a stop during a note, with
// the gap after it; after a stop during a gap, with the next note at once.
TEST_F(MusicTest, StartingAgainGoesOnWhereTheStopLeftOff) {
  const int k = 5;
  const Micros note_k = note_time(kSecond, 0, k);
  for (int i = k; i <= k + 2; ++i) ASSERT_NE(music.sdt[i], 0) << "note " << i << " must sound";

  music_start(music);
  rig.m.wait_until(note_k + note_ticks(k) / 2);  // stop in the middle of note k
  music_stop(music);
  EXPECT_EQ(music.onpu, 2 * k + 1);

  const Micros again = 30 * kSecond;  // the menu in between
  rig.m.wait_until(again);
  music_start(music);
  const Micros gap = again + kSecond;
  rig.m.wait_until(gap + kGap);
  EXPECT_EQ(rig.beeps_since(again),
            (std::vector<Beep>{{gap, false, 2000},
                               {gap + kGap, true, static_cast<unsigned>(music.sdt[k + 1])}}));

  // Now stop in the gap after note k + 1: the next start begins with note k + 2.
  rig.m.wait_until(gap + kGap + note_ticks(k + 1) + 2 * kTick);
  music_stop(music);
  EXPECT_EQ(music.onpu, 2 * (k + 2));
  const Micros third = 60 * kSecond;
  rig.m.wait_until(third);
  music_start(music);
  rig.m.wait_until(third + kSecond);
  EXPECT_EQ(rig.beeps_since(third),
            (std::vector<Beep>{{third + kSecond, true, static_cast<unsigned>(music.sdt[k + 2])}}));
}

TEST_F(MusicTest, LoadTuneCopiesTheTablesAndRewinds) {
  music.onpu = 77;
  music.sdt[3] = 1;
  load_tune(music, rig.tone);
  EXPECT_EQ(music.onpu, 0);
  EXPECT_EQ(music.tone, &rig.tone);
  for (int k = 0; k < kNotes; ++k) {
    EXPECT_EQ(music.sdt[k], rinji1[k]) << "note " << k;
    EXPECT_EQ(music.sdn[k], rinji2[k]) << "note " << k;
  }
}

}  // namespace
}  // namespace torikago::sound
