// The beeper's record and its rendering into samples.

#include "pc98/beeper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "pc98/beeper_render.h"

namespace torikago::pc98 {
namespace {

constexpr int kRate = 48000;

std::vector<float> render(const Beeper& b, Micros end) {
  std::vector<float> s(static_cast<std::size_t>(BeeperRenderer::samples_until(end, kRate)));
  BeeperRenderer r(b, kRate);
  r.render(s.data(), s.size());
  return s;
}

float peak(const std::vector<float>& s, Micros from, Micros to) {
  float p = 0;
  for (auto i = BeeperRenderer::samples_until(from, kRate);
       i < BeeperRenderer::samples_until(to, kRate); ++i) {
    p = std::max(p, std::abs(s[static_cast<std::size_t>(i)]));
  }
  return p;
}

TEST(Pc98Beeper, ClickIsKeptAndHeard) {
  Beeper b;
  b.sound(100 * kMillisecond, 2000);
  b.nosound(100 * kMillisecond);
  ASSERT_EQ(b.events().size(), 2u);
  EXPECT_TRUE(b.events()[0].on);
  EXPECT_FALSE(b.events()[1].on);
  EXPECT_EQ(b.events()[0].t, b.events()[1].t);
  EXPECT_FALSE(b.is_on());
  EXPECT_EQ(b.pitch(), 2000u);  // switching off keeps the pitch

  const std::vector<float> s = render(b, 200 * kMillisecond);
  EXPECT_EQ(peak(s, 0, 100 * kMillisecond), 0.0f);
  EXPECT_GT(peak(s, 100 * kMillisecond, 102 * kMillisecond), 0.1f);
  // One period only: a few milliseconds on, the tick has died away.
  EXPECT_LT(peak(s, 110 * kMillisecond, 200 * kMillisecond), 0.02f);
}

TEST(Pc98Beeper, AClickThatComesLateIsStillHeardWhereItCame) {
  // A sound output hands the renderer a click whose time its blocks have passed (the
  // game was held up): it sounds its one period at once, not none.
  Beeper b;
  BeeperRenderer r(b, kRate);
  std::vector<float> s(
      static_cast<std::size_t>(BeeperRenderer::samples_until(200 * kMillisecond, kRate)));
  const auto block =
      static_cast<std::size_t>(BeeperRenderer::samples_until(100 * kMillisecond, kRate));
  r.render(s.data(), block);
  b.sound(90 * kMillisecond, 2000);
  b.nosound(90 * kMillisecond);
  r.render(s.data() + block, s.size() - block);
  EXPECT_GT(peak(s, 100 * kMillisecond, 102 * kMillisecond), 0.1f) << "the late click is silent";
  EXPECT_LT(peak(s, 110 * kMillisecond, 200 * kMillisecond), 0.02f) << "more than one period";
}

TEST(Pc98Beeper, ClickKeepsItsPeriodBeforeTheNextTone) {
  // The music stop's click and the fanfare's first note at one instant.
  const Micros t = 100 * kMillisecond;
  const auto period = static_cast<Micros>(1e6 / BeeperRenderer::kClickHz);
  Beeper at_once;
  at_once.sound(t, 2000);
  at_once.nosound(t);
  at_once.sound(t, 440);
  at_once.nosound(t + 50 * kMillisecond);
  // The same with the note placed after the click's period by hand.
  Beeper spaced;
  spaced.sound(t, 2000);
  spaced.nosound(t);
  spaced.sound(t + period, 440);
  spaced.nosound(t + 50 * kMillisecond);
  Beeper note_alone;
  note_alone.sound(t, 440);
  note_alone.nosound(t + 50 * kMillisecond);

  const std::vector<float> heard = render(at_once, 200 * kMillisecond);
  EXPECT_EQ(heard, render(spaced, 200 * kMillisecond));
  EXPECT_NE(heard, render(note_alone, 200 * kMillisecond)) << "the click is lost in the note";
}

// A reader that trims what it has taken hears exactly what one reading the whole record
// hears, event numbers stay those of the whole run, and the record stays small: tones,
// pitch changes and clicks over a long session, rendered block by block as they come.
TEST(Pc98Beeper, TrimmedRecordSoundsTheSameAndStaysSmall) {
  Beeper whole, trimmed;
  BeeperRenderer all(whole, kRate), cut(trimmed, kRate);
  constexpr Micros kBlock = 10 * kMillisecond;
  std::vector<float> a(static_cast<std::size_t>(BeeperRenderer::samples_until(kBlock, kRate)));
  std::vector<float> b(a.size());
  std::size_t largest = 0;
  for (int block = 0; block < 2000; ++block) {
    const Micros t = block * kBlock;
    for (Beeper* beeper : {&whole, &trimmed}) {
      switch (block % 4) {
        case 0:
          beeper->sound(t + 1000, 440 + static_cast<unsigned>(block % 7) * 100);
          break;
        case 1:
          beeper->sound(t + 3000, 880);  // a new pitch while sounding
          beeper->nosound(t + 7000);
          break;
        case 2:
          beeper->sound(t + 500, 2000);  // a click
          beeper->nosound(t + 500);
          break;
        default:
          break;
      }
    }
    all.render(a.data(), a.size());
    cut.render(b.data(), b.size());
    ASSERT_EQ(a, b) << "block " << block;
    trimmed.trim_before(cut.next_event());
    largest = std::max(largest, trimmed.events().size());
  }
  EXPECT_EQ(trimmed.end_index(), whole.end_index());
  EXPECT_EQ(whole.first_index(), 0u);
  EXPECT_GT(trimmed.first_index(), whole.end_index() - 600);
  for (std::size_t i = trimmed.first_index(); i < trimmed.end_index(); ++i) {
    EXPECT_EQ(trimmed.at(i).t, whole.at(i).t);
  }
  EXPECT_LT(largest, 600u);  // of 3,500 events
  EXPECT_EQ(trimmed.is_on(), whole.is_on());
  EXPECT_EQ(trimmed.pitch(), whole.pitch());
}

// Upward zero crossings of the rendered tone while it sounds steadily.
int cycles(const std::vector<float>& s, Micros from, Micros to) {
  int n = 0;
  for (auto i = BeeperRenderer::samples_until(from, kRate) + 1;
       i < BeeperRenderer::samples_until(to, kRate); ++i) {
    if (s[static_cast<std::size_t>(i) - 1] < 0 && s[static_cast<std::size_t>(i)] >= 0) ++n;
  }
  return n;
}

TEST(Pc98Beeper, ToneHasItsPitchAndLastsUntilSwitchedOff) {
  for (unsigned hz : {329u, 440u, 1000u, 2000u}) {
    Beeper b;
    b.sound(0, hz);
    b.nosound(1000 * kMillisecond);
    const std::vector<float> s = render(b, 1500 * kMillisecond);
    EXPECT_NEAR(cycles(s, 100 * kMillisecond, 1000 * kMillisecond), hz * 0.9, 2) << hz;
    EXPECT_LT(peak(s, 1100 * kMillisecond, 1500 * kMillisecond), 0.01f) << hz;
  }
}

TEST(Pc98Beeper, PitchChangeWhileSounding) {
  Beeper b;
  b.sound(0, 500);
  b.sound(500 * kMillisecond, 1500);
  const std::vector<float> s = render(b, 1000 * kMillisecond);
  EXPECT_NEAR(cycles(s, 100 * kMillisecond, 500 * kMillisecond), 200, 2);
  EXPECT_NEAR(cycles(s, 500 * kMillisecond, 1000 * kMillisecond), 750, 2);
}

TEST(Pc98Beeper, WaveRestartsAtEachSwitchOn) {
  // At 1000 Hz a free-running wave would be in its low half at 200.6 ms; a wave that
  // restarts begins high there, as it did at 100 ms.
  Beeper b;
  b.sound(100 * kMillisecond, 1000);
  b.nosound(150 * kMillisecond);
  b.sound(200'600, 1000);
  const std::vector<float> s = render(b, 300 * kMillisecond);
  const auto first = BeeperRenderer::samples_until(100 * kMillisecond, kRate);
  const auto second = BeeperRenderer::samples_until(200'600, kRate);
  for (int i = 0; i < 12; ++i) {
    EXPECT_NEAR(s[static_cast<std::size_t>(first + i)], s[static_cast<std::size_t>(second + i)],
                0.05f)
        << i;
  }
}

TEST(Pc98Beeper, BlockByBlockEqualsAllAtOnce) {
  Beeper b;
  b.sound(3'333, 440);
  b.sound(20'000, 2000);
  b.nosound(20'000);
  b.nosound(61'111);
  b.sound(70'017, 1234);
  const std::vector<float> whole = render(b, 100 * kMillisecond);
  BeeperRenderer r(b, kRate);
  std::vector<float> blocks(whole.size());
  for (std::size_t at = 0; at < blocks.size(); at += 37) {
    r.render(blocks.data() + at, std::min<std::size_t>(37, blocks.size() - at));
  }
  EXPECT_EQ(blocks, whole);
  EXPECT_EQ(r.position(), static_cast<std::int64_t>(whole.size()));
}

}  // namespace
}  // namespace torikago::pc98
