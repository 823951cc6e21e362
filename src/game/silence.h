#pragma once
// Silencing the machine when the program is unwound from inside a wait.

#include <exception>

#include "game/program.h"

namespace torikago::game {

// Cancels a pending music step without waiting for the timer, and switches the beeper off.
// Waiting is impossible here: a wait is what threw.
void silence_now(Program& p);

// Calls silence_now when it is destroyed by an exception passing through.
class SilenceOnUnwind {
 public:
  explicit SilenceOnUnwind(Program& p) : p_(p), exceptions_(std::uncaught_exceptions()) {}
  SilenceOnUnwind(const SilenceOnUnwind&) = delete;
  SilenceOnUnwind& operator=(const SilenceOnUnwind&) = delete;
  ~SilenceOnUnwind() {
    if (std::uncaught_exceptions() > exceptions_) silence_now(p_);
  }

 private:
  Program& p_;
  int exceptions_;
};

}  // namespace torikago::game
