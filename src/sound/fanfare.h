#pragma once
// The fanfare for a solve within the target, and the click.

#include "sound/tone_timer.h"

namespace torikago::sound {

struct FanfareNote {
  unsigned hz;
  unsigned on_ms;   // sounding time
  unsigned off_ms;  // silence after it
};
inline constexpr int kFanfareNotes = 19;
extern const FanfareNote kFanfare[kFanfareNotes];

// Plays the whole fanfare; returns 6.6 s later.
void fanfare(ToneTimer& tone);

// sound(2000) at once followed by nosound().
void click(ToneTimer& tone);

}  // namespace torikago::sound
