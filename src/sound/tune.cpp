// The background tune: A major within one octave, A4 (440 Hz) to A5 (880 Hz).
//
// A note of length n takes n + 4 ticks with its gap, so 36 is a short step (40 ticks),
// 76 a beat (80) and 156 a held note (160, a bar of two beats). Fourteen phrases of four
// bars: the theme, ending open on B, and its answer, home on A; a descent from A5 and a
// closing phrase down to A4. A second strain opens broad on F#, climbs to A5 and falls
// in thirds back to the dominant E. The theme and its answer again, a dancing pair of
// running steps that asks on G# and answers from A5, and the theme once more, whose last
// phrase rises F#-G#-A5 so that the loop turns back to A4 at note 0. Both closing phrases
// take a fifth bar: a note held 126 ticks and a 52-tick breath, a small stretch that
// marks the cadence. One pass lasts 9,332 ticks.

#include "sound/music.h"

namespace torikago::sound {

// clang-format off
const int rinji1[kNotes] = {
    // theme, to half cadence
    440, 554, 659, 659, 740, 659, 554, 494,
    // answer, home
    440, 554, 659, 659, 880, 740, 554, 494, 440,
    // from the top A down
    554, 659, 880, 831, 740, 659, 587, 554,
    // close of first half
    587, 740, 659, 554, 440, 494, 587, 554, 494, 440, 0,
    // second strain
    740, 659, 587, 554, 587, 659,
    // climbing answer
    740, 831, 880, 831, 740, 659, 740, 831, 880,
    // falling thirds
    831, 659, 740, 587, 659, 554,
    // back to the dominant
    587, 740, 659, 587, 554, 494, 659,
    // theme
    440, 554, 659, 659, 740, 659, 554, 494,
    // answer
    440, 554, 659, 659, 880, 740, 554, 494, 440,
    // dancing
    659, 740, 659, 554, 587, 494, 554, 587, 659, 740, 831,
    // dancing answer
    880, 831, 740, 659, 740, 587, 554, 494, 659,
    // theme
    440, 554, 659, 659, 740, 659, 554, 494,
    // final rise
    440, 554, 659, 880, 740, 587, 659, 740, 831, 880, 0,
};

const int rinji2[kNotes] = {
    // theme, to half cadence
    76, 76, 36, 36, 76, 76, 76, 156,
    // answer, home
    76, 76, 36, 36, 76, 76, 36, 36, 156,
    // from the top A down
    76, 76, 76, 36, 36, 76, 76, 156,
    // close of first half
    76, 76, 36, 36, 76, 76, 76, 76, 76, 126, 52,
    // second strain
    156, 76, 76, 76, 76, 156,
    // climbing answer
    36, 36, 76, 36, 36, 76, 76, 76, 156,
    // falling thirds
    76, 76, 76, 76, 156, 156,
    // back to the dominant
    156, 76, 76, 36, 36, 76, 156,
    // theme
    76, 76, 36, 36, 76, 76, 76, 156,
    // answer
    76, 76, 36, 36, 76, 76, 36, 36, 156,
    // dancing
    36, 36, 36, 36, 76, 76, 36, 36, 36, 36, 156,
    // dancing answer
    36, 36, 36, 36, 76, 76, 76, 76, 156,
    // theme
    76, 76, 36, 36, 76, 76, 76, 156,
    // final rise
    76, 76, 76, 76, 76, 76, 36, 36, 76, 126, 52,
};
// clang-format on

}  // namespace torikago::sound
