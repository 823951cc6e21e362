#pragma once
// The beeper keeps every switch-on and switch-off with its time, so that a click
// (on, then off at once) is never lost and sound can be rendered exactly.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "pc98/time.h"

namespace torikago::pc98 {

class Beeper {
 public:
  struct Event {
    Micros t = 0;
    bool on = false;       // true: sound(hz); false: nosound()
    std::uint16_t hz = 0;  // the pitch set at that moment
  };

  Beeper();

  void sound(Micros t, unsigned hz);
  void nosound(Micros t);

  const std::vector<Event>& events() const { return events_; }
  bool is_on() const { return on_; }
  unsigned pitch() const { return hz_; }

 private:
  void record(Event e);

  std::vector<Event> events_;
  bool on_ = false;
  unsigned hz_ = 0;
};

}  // namespace torikago::pc98
