// The page's sound output against a stand-in for the page: what the page plays is the
// renderer's wave, handed over ahead and again only where a switch changed it; a
// timeline that starts afresh (the page fell behind, or was hidden and shown again) keeps
// a note that is sounding.

#include "host/web/web_audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "host/web/page_calls.h"
#include "pc98/beeper_render.h"

namespace torikago::host {

namespace {

using pc98::kMillisecond;
using pc98::Micros;

constexpr int kRate = 8000;

// What the stand-in page was handed: one list of samples per timeline, each block in
// place of what was there from its start on; its speaker plays sample 0 of a timeline at
// its opening.
struct FakePage {
  bool hidden = false;
  double now_ms = 0;     // the page's clock, set by the test before each update
  double drift_ms = 0;   // how far the speaker ran ahead of that clock in this timeline
  double opened_ms = 0;  // when the timeline opened
  int blocks = 0;
  std::vector<std::vector<float>> timelines;
};
FakePage fake;

}  // namespace

namespace page {
int audio_rate() {
  return fake.hidden ? 0 : kRate;
}
void audio_start(double) {
  fake.timelines.emplace_back();
  fake.opened_ms = fake.now_ms;
  fake.drift_ms = 0;
}
double audio_queue(const float* samples, int n, std::int64_t at) {
  std::vector<float>& line = fake.timelines.back();
  line.resize(static_cast<std::size_t>(at));
  line.insert(line.end(), samples, samples + n);
  ++fake.blocks;
  return 1000.0 * static_cast<double>(at) / kRate - (fake.now_ms + fake.drift_ms - fake.opened_ms);
}
void audio_stop() {}
void audio_sleep() {}
bool hidden() {
  return fake.hidden;
}
}  // namespace page

namespace {

// Root mean square of a timeline's samples in [from, to) of its own time.
double loudness(const std::vector<float>& line, Micros from, Micros to) {
  const auto first = static_cast<std::size_t>(from * kRate / 1000000);
  const auto last = std::min(line.size(), static_cast<std::size_t>(to * kRate / 1000000));
  double sum = 0;
  for (std::size_t i = first; i < last; ++i) sum += line[i] * line[i];
  return last > first ? std::sqrt(sum / static_cast<double>(last - first)) : 0;
}

enum class Break { Stall, HiddenAndBack, HiddenPastTheNote };

struct Case {
  const char* name;
  Break what;
  bool note_heard_after;  // the new timeline sounds the note
};

class TimelineRestart : public testing::TestWithParam<Case> {};

TEST_P(TimelineRestart, KeepsTheSoundingNote) {
  fake = FakePage{};
  const Case& c = GetParam();
  pc98::Beeper beeper;
  WebAudio audio;
  const Micros note_end =
      c.what == Break::HiddenPastTheNote ? 150 * kMillisecond : 400 * kMillisecond;
  beeper.sound(0, 440);
  Micros t = 0;
  auto wait_until = [&](Micros end) {
    for (; t <= end; t += WebAudio::kFeedInterval) {
      if (t >= note_end && beeper.is_on()) beeper.nosound(note_end);
      fake.now_ms = static_cast<double>(t) / 1000;
      audio.update(beeper, beeper.is_on(), t, 0);
    }
  };
  wait_until(100 * kMillisecond);
  ASSERT_EQ(fake.timelines.size(), 1u);
  if (c.what == Break::Stall) {
    // The page's speaker ran past all it held, and the clock did not count it: the next
    // block handed over comes too late.
    fake.drift_ms = 300;
    wait_until(t + WebAudio::kAhead - WebAudio::kHedge);
  } else {
    fake.hidden = true;
    wait_until(200 * kMillisecond);
    fake.hidden = false;
  }
  wait_until(t + 60 * kMillisecond);
  const double tone = loudness(fake.timelines[0], 40 * kMillisecond, 90 * kMillisecond);
  ASSERT_GT(tone, 0.05);
  if (!c.note_heard_after) {
    // Nothing sounds or is due: no timeline opens, and none sounds the old note.
    for (std::size_t k = 1; k < fake.timelines.size(); ++k) {
      EXPECT_LT(loudness(fake.timelines[k], 0, 100 * kMillisecond), tone / 100)
          << "a note that ended meanwhile sounds again";
    }
    return;
  }
  ASSERT_EQ(fake.timelines.size(), 2u) << "the timeline did not start afresh";
  // The new timeline's first 50 ms, past its latency.
  EXPECT_GT(loudness(fake.timelines[1], WebAudio::kLatency, WebAudio::kLatency + 50 * kMillisecond),
            tone / 2)
      << "the rest of the note is silent";
}

// The page's timeline is the straight render of what was heard, though most of it was
// handed over ahead and part of that again where a switch changed it: notes, a change of
// pitch while sounding, a click, silences; the waits at uneven steps.
TEST(WebAudioHandOver, WhatThePagePlaysIsTheRenderersWave) {
  fake = FakePage{};
  pc98::Beeper beeper;
  pc98::Beeper heard;  // the same, at the output's time: the latency later
  auto sound = [&](Micros at, unsigned hz) {
    beeper.sound(at, hz);
    heard.sound(at + WebAudio::kLatency, hz);
  };
  auto nosound = [&](Micros at) {
    beeper.nosound(at);
    heard.nosound(at + WebAudio::kLatency);
  };
  WebAudio audio;
  struct Switch {
    Micros t;
    unsigned hz;  // 0: off
  };
  const Switch tune[] = {{0, 440},
                         {370 * kMillisecond, 0},
                         {410 * kMillisecond, 554},
                         {700 * kMillisecond, 659},
                         {1100 * kMillisecond, 0},
                         {1150 * kMillisecond, 880},
                         {1150 * kMillisecond, 0},
                         {1600 * kMillisecond, 330},
                         {1900 * kMillisecond, 0}};
  std::size_t next = 0;
  const Micros steps[] = {3 * kMillisecond, 12 * kMillisecond, 7 * kMillisecond};
  Micros t = 0;
  for (int k = 0; t < 2100 * kMillisecond; t += steps[k++ % 3]) {
    for (; next < std::size(tune) && tune[next].t <= t; ++next) {
      if (tune[next].hz != 0)
        sound(tune[next].t, tune[next].hz);
      else
        nosound(tune[next].t);
    }
    fake.now_ms = static_cast<double>(t) / 1000;
    audio.update(beeper, true, t, 0);
  }
  ASSERT_EQ(fake.timelines.size(), 1u);
  // Final up to where the renderer is now.
  const auto final_end = static_cast<std::size_t>(pc98::BeeperRenderer::samples_until(
      t - WebAudio::kLag + WebAudio::kLatency - 15 * kMillisecond, kRate));
  std::vector<float> straight(final_end);
  pc98::BeeperRenderer(heard, kRate).render(straight.data(), straight.size());
  const std::vector<float>& line = fake.timelines[0];
  ASSERT_GE(line.size(), final_end);
  for (std::size_t i = 0; i < final_end; ++i) {
    ASSERT_EQ(line[i], straight[i]) << "sample " << i << " differs from the renderer's";
  }
}

// While a note holds, the page is handed a block now and then, never one every wait, and
// always holds enough beyond what is final to sound on through a stall.
TEST(WebAudioHandOver, ANoteHeldIsHandedOverAheadInFewBlocks) {
  fake = FakePage{};
  pc98::Beeper beeper;
  WebAudio audio;
  beeper.sound(0, 440);
  int waits = 0;
  for (Micros t = 0; t <= 1000 * kMillisecond; t += 5 * kMillisecond, ++waits) {
    fake.now_ms = static_cast<double>(t) / 1000;
    audio.update(beeper, true, t, 0);
    const auto held = pc98::BeeperRenderer::samples_until(
        t - WebAudio::kLag + WebAudio::kLatency + WebAudio::kHedge, kRate);
    ASSERT_GE(static_cast<std::int64_t>(fake.timelines.back().size()), held) << "at " << t;
  }
  ASSERT_EQ(fake.timelines.size(), 1u);
  const int most =
      static_cast<int>(1000 * kMillisecond / (WebAudio::kAhead - WebAudio::kHedge)) + 2;
  EXPECT_LE(fake.blocks, most) << "blocks handed over in " << waits << " waits";
}

INSTANTIATE_TEST_SUITE_P(
    WebAudio, TimelineRestart,
    testing::Values(Case{"Stall", Break::Stall, true},
                    Case{"HiddenAndBack", Break::HiddenAndBack, true},
                    Case{"HiddenPastTheNote", Break::HiddenPastTheNote, false}),
    [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace torikago::host
