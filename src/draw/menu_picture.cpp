/*
 * Closes a six-sided outline in colour 2 first, so the fill seeded just under its top edge stays
 * inside.
 */
#include "draw/menu_picture.h"

namespace torikago::draw {

void menu_picture(DisplayDevice& d, const Pictures& p) {
  d.putimage(421, 331, p.arrow21, kCopyPut);
  d.setcolor(2);
  d.moveto(480, 343);
  d.lineto(487, 332);
  d.lineto(600, 332);
  d.lineto(610, 343);
  d.lineto(600, 354);
  d.lineto(487, 354);
  d.lineto(480, 343);
  d.setfillstyle(1, 2);
  d.floodfill(500, 333, 2);
}

}  // namespace torikago::draw
