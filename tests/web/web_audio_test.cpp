// The page's sound output against a stand-in for the page: a timeline that starts afresh
// (the page fell behind, or was hidden and shown again) keeps a note that is sounding.

#include "host/web/web_audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "host/web/page_calls.h"

namespace torikago::host {

namespace {

using pc98::kMillisecond;
using pc98::Micros;

constexpr int kRate = 8000;

// What the stand-in page was handed: one list of samples per timeline.
struct FakePage {
  bool hidden = false;
  double ahead_ms = 20;  // what the next queued block reports; under 2 ms: behind
  std::vector<std::vector<float>> timelines;
  struct Hedge {
    std::int64_t at;
    std::vector<float> samples;
  };
  std::vector<Hedge> hedges;  // of the latest timeline
};
FakePage fake;

}  // namespace

namespace page {
int audio_rate() {
  return fake.hidden ? 0 : kRate;
}
void audio_start(double) {
  fake.timelines.emplace_back();
}
double audio_queue(const float* samples, int n, std::int64_t at) {
  std::vector<float>& line = fake.timelines.back();
  line.resize(static_cast<std::size_t>(at));
  line.insert(line.end(), samples, samples + n);
  return fake.ahead_ms;
}
void audio_hedge(const float* samples, int n, std::int64_t at) {
  fake.hedges.push_back({at, std::vector<float>(samples, samples + n)});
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
      audio.update(beeper, beeper.is_on(), t, 0);
    }
  };
  wait_until(100 * kMillisecond);
  ASSERT_EQ(fake.timelines.size(), 1u);
  if (c.what == Break::Stall) {
    fake.ahead_ms = 0.5;  // the page's main thread stalled: blocks arrive too late
    wait_until(t);
    fake.ahead_ms = 20;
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

// While a tone sounds, each block is followed by the tone going on (for a next block that
// comes late); silence needs none.
TEST(WebAudioHedge, FollowsEachBlockWithTheSoundingToneAndNothingInSilence) {
  fake = FakePage{};
  pc98::Beeper beeper;
  WebAudio audio;
  beeper.sound(0, 440);
  Micros t = 0;
  for (; t <= 100 * kMillisecond; t += WebAudio::kFeedInterval) {
    audio.update(beeper, true, t, 0);
  }
  ASSERT_EQ(fake.timelines.size(), 1u);
  ASSERT_FALSE(fake.hedges.empty());
  const FakePage::Hedge& hedge = fake.hedges.back();
  EXPECT_EQ(hedge.at, static_cast<std::int64_t>(fake.timelines[0].size()))
      << "the hedge does not start where the block ends";
  EXPECT_EQ(hedge.samples.size(), static_cast<std::size_t>(WebAudio::kHedge * kRate / 1000000));
  EXPECT_GT(loudness(hedge.samples, 0, WebAudio::kHedge), 0.05) << "the hedge is silent";
  beeper.nosound(t);
  for (const Micros end = t + 100 * kMillisecond; t <= end; t += WebAudio::kFeedInterval) {
    audio.update(beeper, false, t, 0);
  }
  EXPECT_TRUE(fake.hedges.back().samples.empty()) << "a hedge of silence";
}

INSTANTIATE_TEST_SUITE_P(
    WebAudio, TimelineRestart,
    testing::Values(Case{"Stall", Break::Stall, true},
                    Case{"HiddenAndBack", Break::HiddenAndBack, true},
                    Case{"HiddenPastTheNote", Break::HiddenPastTheNote, false}),
    [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace torikago::host
