#pragma once
// The slide of a tilt move's movers, 2 pixels per frame.

#include "board/board.h"
#include "draw/display_device.h"
#include "draw/pictures.h"

namespace torikago::draw {

// The animation pause: a fixed stretch of the host's time, `speed` times shorter.
int gamenteisi(DisplayDevice& d, int x, int speed = 1);

// Slides every mover from its cell to its destination cell; returns when all have arrived.
// At a speed above 1 the slide's drawing and pauses cost that many times less; every
// frame is still drawn, and the host shows those its display rate catches.
void animate_movers(DisplayDevice& d, const Pictures& p, const board::Movers& movers, int tama,
                    int direction, int speed = 1);

}  // namespace torikago::draw
