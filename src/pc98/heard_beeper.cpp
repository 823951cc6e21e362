/*
 * Copies beeper events into its own record, with times that never run backwards.
 */
#include "pc98/heard_beeper.h"

#include <algorithm>

namespace torikago::pc98 {

Micros HeardBeeper::add(const Beeper::Event& e, Micros t) {
  t = std::max(t, last_t_);
  last_t_ = t;
  if (e.on) {
    record_.sound(t, e.hz);
    last_on_ = t;
    return t;
  }
  // On at 5000 and off at 5400 both go in at 5000; off at 6000 stays.
  record_.nosound(record_.is_on() && t - last_on_ < kClickWindow ? last_on_ : t);
  return t;
}

void HeardBeeper::restart() {
  record_ = Beeper{};
  last_on_ = last_t_ = 0;
}

}  // namespace torikago::pc98
