/*
 * Plays the notes in order, holding the caller through each tone and the silence after it.
 */
#include "sound/fanfare.h"

namespace torikago::sound {

void fanfare(ToneTimer& tone) {
  for (const FanfareNote& note : kFanfare) {
    tone.sound(note.hz);
    tone.delay(note.on_ms);
    tone.nosound();
    tone.delay(note.off_ms);
  }
}

void click(ToneTimer& tone) {
  tone.sound(2000);
  tone.nosound();
}

}  // namespace torikago::sound
