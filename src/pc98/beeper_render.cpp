#include "pc98/beeper_render.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace torikago::pc98 {

namespace {

constexpr double kDcCutoffHz = 20.0;
constexpr double kLowPassHz = 10000.0;
// The blocked 0..1 wave swings about +-0.16: the tune then measures -16 LUFS integrated
// (the level of the desktop's other sounds) with its true peak near -10 dBTP
// (bench/loudness.sh). The player's volume keys scale it further down, never up.
constexpr double kVolume = 0.327;

// High time of the square wave from phase 0 to phase p (in cycles), in cycles.
double high_cycles(double p) {
  const double whole = std::floor(p);
  return whole * 0.5 + std::min(p - whole, 0.5);
}

}  // namespace

BeeperRenderer::BeeperRenderer(const Beeper& beeper, int sample_rate)
    : beeper_(beeper),
      rate_(sample_rate),
      next_event_(beeper.first_index()),
      dc_pole_(1.0 - 2.0 * std::numbers::pi * kDcCutoffHz / sample_rate),
      low_alpha_(1.0 - std::exp(-2.0 * std::numbers::pi * kLowPassHz / sample_rate)) {}

std::int64_t BeeperRenderer::samples_until(Micros t, int sample_rate) {
  return (t * sample_rate + 999999) / 1000000;
}

// In samples, so that sample edges are whole numbers and an event on one is exact.
double BeeperRenderer::event_time(std::size_t i) const {
  return static_cast<double>(beeper_.at(i).t * rate_) / 1e6;
}

void BeeperRenderer::apply_events_until(double t) {
  if (click_end_ >= 0 && click_end_ <= t) {
    click_end_ = -1;
    on_ = false;
  }
  const Beeper& ev = beeper_;
  // A click keeps its one period: what comes during it waits for its end.
  while (next_event_ < ev.end_index() && click_end_ < 0 && event_time(next_event_) <= t) {
    const Beeper::Event& e = ev.at(next_event_++);
    if (!e.on) {
      on_ = false;
      click_end_ = -1;
      continue;
    }
    const bool click =
        next_event_ < ev.end_index() && !ev.at(next_event_).on && ev.at(next_event_).t == e.t;
    if (click) {
      ++next_event_;
      on_ = true;
      hz_ = kClickHz;
      phase_ = 0;
      // A click handed over after its time had been rendered sounds its period from
      // here: from its own time it would be over before it began.
      click_end_ = std::max(event_time(next_event_ - 1), t) + rate_ / kClickHz;
      continue;
    }
    // The wave restarts its period at each switch-on; a new pitch while sounding
    // carries the phase on.
    if (!on_ || click_end_ >= 0) phase_ = 0;
    on_ = true;
    hz_ = e.hz;
    click_end_ = -1;
  }
}

double BeeperRenderer::high_time(double from, double to) {
  if (!on_ || hz_ <= 0 || to <= from) return 0;
  const double per_sample = hz_ / rate_;
  const double end = phase_ + (to - from) * per_sample;
  const double high = (high_cycles(end) - high_cycles(phase_)) / per_sample;
  phase_ = end - std::floor(end);
  return high;
}

void BeeperRenderer::render(float* out, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i, ++pos_) {
    const auto a = static_cast<double>(pos_);
    const double b = a + 1;
    double t = a;
    double high = 0;
    apply_events_until(t);
    while (t < b) {
      double boundary = b;
      if (click_end_ >= 0) {
        boundary = std::min(boundary, click_end_);
      } else if (next_event_ < beeper_.end_index()) {
        boundary = std::min(boundary, event_time(next_event_));
      }
      boundary = std::max(boundary, t);
      high += high_time(t, boundary);
      t = boundary;
      apply_events_until(t);
      if (boundary == b) break;
    }
    const double x = high;  // the fraction of the sample the wave was high
    dc_out_ = x - dc_in_ + dc_pole_ * dc_out_;
    dc_in_ = x;
    low_ += low_alpha_ * (dc_out_ - low_);
    out[i] = static_cast<float>(low_ * kVolume);
  }
}

}  // namespace torikago::pc98
