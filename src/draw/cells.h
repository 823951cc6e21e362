#pragma once
// Board cells and pieces on the screen.

#include "draw/display_device.h"
#include "draw/pictures.h"

namespace torikago::draw {

// A board cell is kCell x kCell pixels: cell (x, y) covers pixels x * kCell to
// x * kCell + kCell - 1 across and y * kCell to y * kCell + kCell - 1 down.
inline constexpr int kCell = 30;

// Draws cell (x, y) for map character i (' ', '#', ']', '+', '*', '@'); others: nothing.
int banlocate(DisplayDevice& d, const Pictures& p, int x, int y, int i);

// Draws a piece of kind ch at pixel square (x, y), facing hoko, by animation phase x % 30.
int bbanlocate(DisplayDevice& d, const Pictures& p, int x, int y, int ch, int hoko);

// Clears the 30 x 30 square at pixel (x, y) to black.
void pblank(DisplayDevice& d, int x, int y);

}  // namespace torikago::draw
