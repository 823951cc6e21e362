#pragma once
// The closing animation: birds spell B, Y, E, turn right, and fly off the top.

#include "draw/display_device.h"
#include "draw/pictures.h"

namespace torikago::draw {

void farewell(DisplayDevice& d, const Pictures& p);

// The farewell's first picture alone: the 28 birds spelling B, Y, E (for the contact sheet).
void farewell_letters(DisplayDevice& d, const Pictures& p);

}  // namespace torikago::draw
