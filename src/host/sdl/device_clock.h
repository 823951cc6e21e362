#pragma once
// Where the beeper's events go in a sound device's stream. The device's sample 0 is
// anchored at its first buffer (not at the opening, which may come long before the
// stream runs), and an event at host time t is placed as early as is safe: past what
// the device has already been given, by one buffer and a margin for the event to reach
// the device. The drift of the device's clock against ours is measured from the first
// buffers on and taken out as it grows, so no lag builds up over a long stage.
// Plain arithmetic, free of SDL, so that slow and fast device clocks can be simulated.

#include <array>
#include <cstdint>

#include "pc98/time.h"

namespace torikago::host {

class DeviceClock {
 public:
  // margin: how long after its time an event may reach the device and still sound at
  // its place. resync: the drift that moves the placement.
  DeviceClock(int sample_rate, int buffer_samples, pc98::Micros margin, pc98::Micros resync);

  // From the device's callback: at host time `at`, the buffer from sample `position` on
  // is about to be rendered.
  void callback(pc98::Micros at, std::int64_t position);
  // Whether the first buffers have come: before then nothing can be placed.
  bool anchored() const;

  // The device time (microseconds from sample 0) at which an event of host time t
  // sounds. Takes out the drift measured so far once it reaches the resync step.
  pc98::Micros place(pc98::Micros t);

  // The first buffers may come in a burst to fill the device's queue; the lead of the
  // largest of them is the device's queue.
  static constexpr long kReferenceBuffers = 8;

 private:
  int rate_;
  double buffer_us_;
  pc98::Micros margin_;
  pc98::Micros resync_;
  pc98::Micros first_ = 0;   // host time of the first buffer
  bool placing_ = false;     // origin_ is set
  pc98::Micros origin_ = 0;  // host time that device time 0 stands for
  long callbacks_ = 0;
  double reference_ = 0;  // the lead of a buffer on time: how far the stream runs ahead
  // The lead of the latest buffer on time: a late buffer's lead is smaller by its
  // lateness, so the envelope rises with every lead at once and falls no faster than the
  // device's clock has been falling behind ours of late (its trend) and kSlowest more,
  // which a run of late buffers cannot pull down by more than that. A clock slower than
  // any fixed bound (a driver that oversleeps its pace on a busy machine) is still
  // followed: the trend takes its slowness in.
  static constexpr double kSlowest = 0.15;
  double envelope_ = 0;
  // The trend: the slope of the leads of the latest buffers against our clock, fitted
  // by least squares, so that a few late buffers weigh little.
  static constexpr int kTrendBuffers = 64;
  struct Lead {
    double at = 0;  // host time from the first buffer
    double lead = 0;
  };
  std::array<Lead, kTrendBuffers> recent_{};
  double trend() const;
  pc98::Micros last_ = 0;  // host time of the latest buffer
};

}  // namespace torikago::host
