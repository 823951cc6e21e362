#pragma once
// The menu's large picture at the lower right and its green speech bubble.

#include "draw/display_device.h"
#include "draw/pictures.h"

namespace torikago::draw {

void menu_picture(DisplayDevice& d, const Pictures& p);

}  // namespace torikago::draw
