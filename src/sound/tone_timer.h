#pragma once
// The tone generator, the millisecond delay and the one-shot interval timer as the
// game uses them.

#include "pc98/machine.h"

namespace torikago::sound {

using pc98::TimerCallback;

class ToneTimer {
 public:
  explicit ToneTimer(pc98::Machine& m) : m_(m) {}

  pc98::Machine& machine() { return m_; }

  void sound(unsigned hz);  // starts the tone, or changes the pitch of the one sounding
  void nosound();           // switches the beeper off; the pitch stays
  void delay(unsigned ms);  // waits ms milliseconds; timer shots fire meanwhile

  // Arms the timer: after ticks x 10 ms cb runs once. pc98timer(0, {}) cancels: it
  // waits for a one-tick shot without callback, and on return no callback is pending.
  TimerCallback pc98timer(unsigned ticks, TimerCallback cb);

 private:
  pc98::Machine& m_;
};

}  // namespace torikago::sound
