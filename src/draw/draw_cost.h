#pragma once
// What drawing costs in time. On its old machine the game had no clock in its
// animations: a frame took as long as its drawing took, and the slide's pause was a
// counting loop. Here every graphics operation charges a modelled cost to the machine
// (Machine::charge), which the next wait turns into host time, and the pause is a wait
// of fixed length.
//
// The figures are tied together as on that machine, where every frame of a slide cost
// one unit of work per mover: a mover's wipe strip (arrowh, a 122-byte record) plus its
// picture (470 bytes) costs exactly one pause unit. With 7 us per byte:
//   pause unit               (122 + 470) x 7 us = 4.144 ms
//   one cell of a lone mover 15 frames        =  62 ms
//   one cell, six movers     15 x 6 units     = 373 ms
//   the board of stage 3 (11 x 14 cells)      = 449 ms
//   the farewell's flight, 45 passes          = 2.82 s
// An up or down mover wipes with arrowu (a 38-byte record), so it costs 3.556 ms a
// frame, a little less than the pause an arrived mover spends.
//
// Presenting: a host presents inside its waits. A loop that only draws would owe its
// whole cost until its next wait, so the device settles the debt as soon as it exceeds
// one display frame, and the slide and the farewell settle it after each of their frames,
// by waiting until the program's own time (Machine::wait_until(Machine::now())).

#include "pc98/time.h"

namespace torikago::draw::cost {

// Pictures: putimage and getimage, in proportion to the bytes of the record moved.
inline constexpr pc98::Micros kPerPictureByte = 7;

// Areas: bar, cleardevice, floodfill and lines, in proportion to the pixels written.
// A whole-screen clear costs 4 ms.
inline constexpr pc98::Micros kPixelsPerMicro = 64;

// gamenteisi(1): the slide's pause, equal to one sideways mover's wipe and draw.
inline constexpr pc98::Micros kPause = (122 + 470) * kPerPictureByte;

// Debt beyond this is settled at once, so the host can present what has been drawn.
inline constexpr pc98::Micros kSettleDebt = 16 * pc98::kMillisecond;

inline constexpr pc98::Micros picture(long bytes) {
  return bytes * kPerPictureByte;
}
inline constexpr pc98::Micros area(long pixels) {
  return pixels / kPixelsPerMicro;
}

}  // namespace torikago::draw::cost
