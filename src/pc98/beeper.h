#pragma once
// The beeper keeps every switch-on and switch-off with its time, so that a click
// (on, then off at once) is never lost and sound can be rendered exactly.
//
// Events are numbered from 0 over the whole run. Readers (a sound output, a capture)
// keep the number of the next event they will take, and the record forgets the events
// every reader has taken when told to (trim_before), so a long session's record stays
// small. A record never trimmed holds the whole run, numbered from its start.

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

  // The events kept: events()[k] is event number first_index() + k.
  const std::vector<Event>& events() const { return events_; }
  std::size_t first_index() const { return first_; }
  std::size_t end_index() const { return first_ + events_.size(); }  // the next event's number
  // Event number i, for first_index() <= i < end_index().
  const Event& at(std::size_t i) const { return events_[i - first_]; }

  // Every reader has taken the events before number i: they may go. What is kept is
  // dropped in batches, so a reader that trims at every wait costs little; the state
  // (is_on, pitch) is untouched.
  void trim_before(std::size_t i);

  bool is_on() const { return on_; }
  unsigned pitch() const { return hz_; }

 private:
  void record(Event e);

  std::vector<Event> events_;
  std::size_t first_ = 0;
  bool on_ = false;
  unsigned hz_ = 0;
};

}  // namespace torikago::pc98
