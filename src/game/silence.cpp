#include "game/silence.h"

namespace torikago::game {

void silence_now(pc98::Machine& m, sound::ToneTimer& tone) {
  // A callback-less shot replaces the pending step; with no further wait it never fires.
  if (m.timer().pending && m.timer().callback) m.arm_timer(m.now(), {});
  if (m.beeper.is_on()) tone.nosound();
}

}  // namespace torikago::game
