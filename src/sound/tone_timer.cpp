#include "sound/tone_timer.h"

namespace torikago::sound {

using pc98::kMillisecond;
using pc98::kTick;
using pc98::Micros;

void ToneTimer::sound(unsigned hz) {
  m_.beeper.sound(m_.now(), hz);
  m_.host().beeper_switched();
}

void ToneTimer::nosound() {
  m_.beeper.nosound(m_.now());
  m_.host().beeper_switched();
}

void ToneTimer::delay(unsigned ms) {
  if (ms == 0) return;  // no wait at all, so not even pending drawing cost turns into time
  m_.wait_until(m_.now() + static_cast<Micros>(ms) * kMillisecond);
}

TimerCallback ToneTimer::pc98timer(unsigned ticks, TimerCallback cb) {
  if (ticks > 0) return m_.arm_timer(m_.now() + static_cast<Micros>(ticks) * kTick, cb);

  // The cancel: a bare one-tick shot replaces whatever was pending; once it has fired,
  // no callback can run any more.
  const Micros due = m_.now() + kTick;
  const TimerCallback before = m_.arm_timer(due, {});
  m_.wait_until(due);
  return before;
}

}  // namespace torikago::sound
