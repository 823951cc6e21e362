#pragma once
// The pace every host's outputs keep: how often a changed screen is shown, and how long a
// silent sound output stays open before it sleeps.

#include "pc98/time.h"

namespace torikago::host {

// A changed screen is shown at most once a frame of a 60 Hz display (the window takes its
// display's own rate when it knows it).
inline constexpr pc98::Micros kFrameInterval = 16667;

// A sound output with nothing to play for this long sleeps (the desktop closes its device,
// the page suspends its context), so that an idle menu costs no processor; the next note
// wakes it.
inline constexpr pc98::Micros kSoundIdle = 2000 * pc98::kMillisecond;

// The rule by which a sound output knows it is idle, on its own clock.
class SoundIdle {
 public:
  // Something was heard at t (an event fed, or the output opened).
  void heard(pc98::Micros t) { last_ = t; }
  // Idle at t: nothing due, the beeper silent, and nothing heard for kSoundIdle.
  bool idle(bool sound_due, bool beeper_on, pc98::Micros t) const {
    return !sound_due && !beeper_on && t - last_ > kSoundIdle;
  }
  // When it will be idle if nothing comes meanwhile.
  pc98::Micros idle_at() const { return last_ + kSoundIdle + pc98::kMillisecond; }

 private:
  pc98::Micros last_ = 0;
};

}  // namespace torikago::host
