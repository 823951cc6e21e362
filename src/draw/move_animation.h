#pragma once
// The slide of a tilt move's movers, 2 pixels per frame.

#include "board/board.h"
#include "draw/display_device.h"
#include "draw/pictures.h"

namespace torikago::draw {

// The animation pause: a fixed stretch of the host's time.
int gamenteisi(DisplayDevice& d, int x);

// Slides every mover from its cell to its destination cell; returns when all have arrived.
void animate_movers(DisplayDevice& d, const Pictures& p, const board::Movers& movers, int tama,
                    int direction);

}  // namespace torikago::draw
