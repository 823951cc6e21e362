// The fanfare: a bugle call in A major. Short staccato pickups (45 ms on, a 150 ms step)
// leap up the A-major triad to E5, the call falls back to E4, is sounded again higher,
// and settles through the leading tone G#4 and a turn A-B onto a long final A4.

#include "sound/fanfare.h"

namespace torikago::sound {

namespace {
constexpr unsigned E4 = 329, Gs4 = 415, A4 = 440, B4 = 494, Cs5 = 554, E5 = 659;
}  // namespace

const FanfareNote kFanfare[kFanfareNotes] = {
    // the call: up the triad
    {E4, 45, 105},
    {A4, 45, 105},
    {Cs5, 45, 105},
    {E5, 395, 205},
    // falling back
    {Cs5, 195, 105},
    {A4, 195, 105},
    {E4, 395, 205},
    // the call again, higher and insisting
    {A4, 45, 105},
    {Cs5, 45, 105},
    {E5, 195, 105},
    {E5, 45, 105},
    {Cs5, 45, 105},
    {E5, 395, 205},
    // the close: down to the leading tone, a turn, home
    {Cs5, 195, 105},
    {B4, 195, 105},
    {Gs4, 395, 205},
    {A4, 45, 105},
    {B4, 395, 105},
    {A4, 795, 205},
};

}  // namespace torikago::sound
