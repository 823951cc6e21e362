#pragma once
// Silencing the machine when the program is unwound from inside a wait.

#include <exception>

#include "pc98/machine.h"
#include "sound/tone_timer.h"

namespace torikago::game {

// Cancels a pending music step without waiting for the timer, and switches the beeper off.
// Waiting is impossible here: a wait is what threw.
void silence_now(pc98::Machine& m, sound::ToneTimer& tone);

// Calls silence_now when it is destroyed by an exception passing through.
class SilenceOnUnwind {
 public:
  SilenceOnUnwind(pc98::Machine& m, sound::ToneTimer& tone)
      : m_(m), tone_(tone), exceptions_(std::uncaught_exceptions()) {}
  SilenceOnUnwind(const SilenceOnUnwind&) = delete;
  SilenceOnUnwind& operator=(const SilenceOnUnwind&) = delete;
  ~SilenceOnUnwind() {
    if (std::uncaught_exceptions() > exceptions_) silence_now(m_, tone_);
  }

 private:
  pc98::Machine& m_;
  sound::ToneTimer& tone_;
  int exceptions_;
};

}  // namespace torikago::game
