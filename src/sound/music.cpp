#include "sound/music.h"

#include "sound/fanfare.h"

namespace torikago::sound {

namespace {

constexpr unsigned kGapTicks = 4;      // the silence after every note
constexpr unsigned kStartTicks = 100;  // one second from the music start to its first step
constexpr std::int16_t kSteps = 2 * kNotes;

void ongaku_shot(void* context) {
  ongaku(*static_cast<Music*>(context));
}

}  // namespace

void load_tune(Music& music, ToneTimer& tone) {
  for (int k = 0; k < kNotes; ++k) {
    music.sdt[k] = static_cast<std::int16_t>(rinji1[k]);
    music.sdn[k] = static_cast<std::int16_t>(rinji2[k]);
  }
  music.onpu = 0;
  music.tone = &tone;
}

void ongaku(Music& music) {
  ToneTimer& tone = *music.tone;
  unsigned nagasa = kGapTicks;
  if (music.onpu % 2 != 0) {
    tone.nosound();
  } else {
    const int k = music.onpu / 2;
    // A rest leaves the beeper alone: the gap before it has switched it off.
    if (music.sdt[k] != 0) tone.sound(static_cast<unsigned>(music.sdt[k]));
    nagasa = static_cast<unsigned>(music.sdn[k]);
  }
  if (++music.onpu == kSteps) music.onpu = 0;
  tone.pc98timer(nagasa, {ongaku_shot, &music});
}

void music_start(Music& music) {
  music.tone->pc98timer(kStartTicks, {ongaku_shot, &music});
}

void music_stop(Music& music) {
  music.tone->pc98timer(0, {});
  click(*music.tone);
}

}  // namespace torikago::sound
