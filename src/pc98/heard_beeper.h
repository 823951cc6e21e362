#pragma once
// The beeper's events as a sound output hears them: placed on the output's own clock,
// kept in order, and with a switch-on and the switch-off right after it joined into one
// instant. On a real clock those two land microseconds apart; as one instant they are the
// click the renderer makes audible.

#include "pc98/beeper.h"
#include "pc98/time.h"

namespace torikago::pc98 {

class HeardBeeper {
 public:
  // A switch-off this soon after its switch-on is the same instant.
  static constexpr Micros kClickWindow = kMillisecond;

  // Records e at output time t, never before the event recorded last (a clock
  // correction must not reorder what came in order). Returns the time it went in at,
  // before a click's switch-off is joined to its switch-on.
  Micros add(const Beeper::Event& e, Micros t);

  // Forgets every event and starts the output's clock afresh; the record stays the same
  // object, so a renderer reading it keeps reading it.
  void restart();

  Beeper& record() { return record_; }
  const Beeper& record() const { return record_; }

 private:
  Beeper record_;
  Micros last_on_ = 0;  // time of the last switch-on
  Micros last_t_ = 0;   // time of the last event
};

}  // namespace torikago::pc98
