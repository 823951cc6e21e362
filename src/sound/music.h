#pragma once
// The looping background tune, stepped by the interval timer.

#include <cstdint>

#include "sound/tone_timer.h"

namespace torikago::sound {

inline constexpr int kNotes = 120;

struct Music {
  std::int16_t sdt[kNotes] = {};  // frequency of each note in Hz, 0 for a rest
  std::int16_t sdn[kNotes] = {};  // length of each note in 10 ms ticks
  std::int16_t onpu = 0;          // step: 2k = note k, 2k + 1 = the gap after it
  ToneTimer* tone = nullptr;
};

// The built-in tune, as start-up copies it into sdt and sdn.
extern const int rinji1[kNotes];  // frequencies
extern const int rinji2[kNotes];  // lengths

// Copies the tune into the tables and sets onpu to 0.
void load_tune(Music& music, ToneTimer& tone);

// One music step; the timer callback.
void ongaku(Music& music);

// The music start: the first step one second from now, where onpu stands.
void music_start(Music& music);

// The music stop: cancel the pending step, then the 2000 Hz click.
void music_stop(Music& music);

}  // namespace torikago::sound
