// hida and ue: the black erase strips, cut from the screen's top-left corner after
// drawing black lines over exactly the strip's rectangle.

#include "draw/load_pictures.h"

namespace torikago::draw {

int hida(DisplayDevice& d, Pictures& p) {
  d.setcolor(0);
  d.moveto(1, 1);
  d.lineto(1, 29);
  d.moveto(2, 1);
  d.lineto(2, 29);
  d.getimage(1, 1, 2, 29, p.arrowh);
  return 1;
}

int ue(DisplayDevice& d, Pictures& p) {
  d.setcolor(0);
  d.moveto(1, 1);
  d.lineto(29, 1);
  d.moveto(1, 2);
  d.lineto(29, 2);
  d.getimage(1, 1, 29, 2, p.arrowu);
  return 1;
}

}  // namespace torikago::draw
