#pragma once
// The one-shot interval timer: one pending shot at most, with or without a callback.

#include "pc98/time.h"

namespace torikago::pc98 {

struct TimerCallback {
  void (*fn)(void* context) = nullptr;
  void* context = nullptr;
  explicit operator bool() const { return fn != nullptr; }
};

struct IntervalTimer {
  bool pending = false;
  Micros due = 0;
  TimerCallback callback;  // may be empty: a shot that only fires
};

}  // namespace torikago::pc98
