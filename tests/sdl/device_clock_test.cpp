// The sound's placement on a simulated device: a key's click leaves the device within
// 25 ms of the key, on a device whose clock runs 2 % slow or fast, over a minute of play
// (within 30 ms on one an eighth or a third slow, whose queue itself lasts longer, or one
// that stalls now and then and never catches up), with a stream that starts late and a
// queue of none or two buffers; and no event ever comes too late for its place.

#include "host/sdl/device_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "host/sdl/audio_out.h"

namespace torikago::host {
namespace {

using pc98::kMillisecond;
using pc98::Micros;

struct Device {
  const char* what;
  double period_factor;  // 1.02: its clock runs 2 % slow (each sample lasts longer)
  int queue;             // buffers it takes at once at the start, before playing
  double limit_ms = 25;  // key to click at most (a slower clock's queue lasts longer)
  // A driver that paces itself by sleeping (no queue) and oversleeps on a busy machine:
  // every stall_every-th buffer comes this much later, and all after it as well.
  Micros stall = 0;
  int stall_every = 0;
};

struct Figures {
  double worst_ms = 0;
  double first_ms = 0;
  double last_ms = 0;
  int late = 0;
};

// Events every 97 ms from 0.3 s to a minute; each reaches the device `gap` after its time.
Figures play_a_minute(const Device& d, Micros gap) {
  constexpr int kRate = AudioOut::kRate;
  constexpr int kBuffer = AudioOut::kBufferSamples;
  DeviceClock clock(kRate, kBuffer, AudioOut::kMargin, AudioOut::kResync);
  const double sample_us = 1e6 / kRate * d.period_factor;  // host time of one sample
  const Micros start = 200 * kMillisecond;                 // the stream runs this late
  // Buffer j is asked for at start + max(0, j - queue) buffers, and its samples leave
  // the device from start + j buffers on (a device without a queue sends each buffer as
  // it gets it).
  auto asked = [&](long j) {
    const Micros stalled = d.stall_every > 0 ? j / d.stall_every * d.stall : 0;
    return start + stalled +
           std::llround(static_cast<double>(std::max(0L, j - d.queue)) * kBuffer * sample_us);
  };
  auto leaves = [&](std::int64_t sample) {
    if (d.queue == 0) return static_cast<double>(asked(static_cast<long>(sample / kBuffer)));
    return start + static_cast<double>(sample) * sample_us;
  };
  long next_buffer = 0;
  Figures f;
  bool first = true;
  for (Micros t = 300 * kMillisecond; t < 60'300 * kMillisecond; t += 97 * kMillisecond) {
    const Micros fed = t + gap;
    while (asked(next_buffer) <= fed) {
      clock.callback(asked(next_buffer), next_buffer * kBuffer);
      ++next_buffer;
    }
    if (!clock.anchored()) continue;
    const Micros at = clock.place(t);
    std::int64_t sample = pc98::BeeperRenderer::samples_until(at, kRate);
    const std::int64_t rendered = next_buffer * kBuffer;
    if (sample < rendered) {
      ++f.late;  // the renderer would play it at once, late
      sample = rendered;
    }
    const double latency_ms = (leaves(sample) - static_cast<double>(t)) / 1000;
    f.worst_ms = std::max(f.worst_ms, latency_ms);
    if (first) f.first_ms = latency_ms;
    first = false;
    f.last_ms = latency_ms;
  }
  return f;
}

class DeviceClockOn : public testing::TestWithParam<Device> {};

TEST_P(DeviceClockOn, KeepsTheClickInTimeOverAMinute) {
  const Device& d = GetParam();
  // A key's event reaches the device in the wait right after it: well within a ms.
  const Figures f = play_a_minute(d, kMillisecond);
  // One millisecond for the key itself to reach the game.
  EXPECT_LE(f.worst_ms + 1, d.limit_ms);
  EXPECT_LE(std::fabs(f.last_ms - f.first_ms), 5.0) << "lag built up over the minute";
  EXPECT_EQ(f.late, 0);
  std::printf("%-24s first %.1f ms, after a minute %.1f ms, worst %.1f ms\n", d.what, f.first_ms,
              f.last_ms, f.worst_ms);
}

TEST_P(DeviceClockOn, AnEventDelayedByItsMarginIsStillInTime) {
  // Less the drift that may stand before the next resync.
  const Figures f = play_a_minute(GetParam(), AudioOut::kMargin - AudioOut::kResync);
  EXPECT_EQ(f.late, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, DeviceClockOn,
    testing::Values(Device{"on time, no queue", 1.0, 0}, Device{"on time, two buffers", 1.0, 2},
                    Device{"slow, no queue", 1.02, 0}, Device{"slow, two buffers", 1.02, 2},
                    Device{"fast, no queue", 0.98, 0}, Device{"fast, two buffers", 0.98, 2},
                    Device{"an eighth slow, no queue", 1.125, 0, 30},
                    Device{"an eighth slow, two buffers", 1.125, 2, 30},
                    Device{"a third slow, no queue", 1.33, 0, 30},
                    Device{"an eighth slow, stalls", 1.125, 0, 30, 3 * kMillisecond, 2}),
    [](const testing::TestParamInfo<Device>& run) {
      std::string name;
      for (const char* c = run.param.what; *c != '\0'; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c)) != 0) name += *c;
      }
      return name;
    });

}  // namespace
}  // namespace torikago::host
