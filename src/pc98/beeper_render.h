#pragma once
// Turns the beeper's switch-on and switch-off record into audio samples: a square wave
// at the set pitch, box-filtered so that edges between samples count exactly, then a
// DC blocker and a gentle low-pass. Renders block after block, as an audio callback
// pulls them.

#include <cstddef>
#include <cstdint>

#include "pc98/beeper.h"

namespace torikago::pc98 {

class BeeperRenderer {
 public:
  // Starts at the beeper's first kept event.
  BeeperRenderer(const Beeper& beeper, int sample_rate);

  // Renders the next n mono samples, continuing where the last call stopped.
  void render(float* out, std::size_t n);

  int sample_rate() const { return rate_; }
  std::int64_t position() const { return pos_; }  // index of the next sample
  // The number of the next beeper event to take: the beeper may forget those before it.
  std::size_t next_event() const { return next_event_; }

  // How many samples cover the time from 0 to t.
  static std::int64_t samples_until(Micros t, int sample_rate);

  // A click (on and off at one instant) sounds as one period of this tone; a switch that
  // comes during that period (the fanfare's first note right after the music's click)
  // takes effect at its end.
  static constexpr double kClickHz = 2000.0;

 private:
  // Times in samples from the start. Advances the wave over [from, to).
  double high_time(double from, double to);
  void apply_events_until(double t);
  double event_time(std::size_t i) const;

  const Beeper& beeper_;
  int rate_;
  std::int64_t pos_ = 0;
  std::size_t next_event_ = 0;

  bool on_ = false;
  double hz_ = 0;
  double phase_ = 0;       // cycles into the current period, 0..1; high in the first half
  double click_end_ = -1;  // in samples; >= 0 while a click's single period sounds

  double dc_in_ = 0, dc_out_ = 0;  // DC blocker memory
  double low_ = 0;                 // low-pass memory
  double dc_pole_;
  double low_alpha_;
};

}  // namespace torikago::pc98
