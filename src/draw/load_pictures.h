#pragma once
// Filling the picture buffers: the 21 pictures from the picture file, and the two erase
// strips drawn on the screen and cut from it.

#include "draw/display_device.h"
#include "draw/pictures.h"
#include "draw/texts.h"

namespace torikago::draw {

// Loads the 21 pictures from the picture file in the current folder: 1, or -1 after the
// warning (in the texts' language) and its key wait when the file is missing or damaged.
int hitaru1(DisplayDevice& d, Pictures& p, const Texts& t);
int hida(DisplayDevice& d, Pictures& p);  // makes arrowh; returns 1
int ue(DisplayDevice& d, Pictures& p);    // makes arrowu; returns 1

}  // namespace torikago::draw
