// Cells and pieces: which picture goes where.

#include "draw/cells.h"

namespace torikago::draw {

namespace {

// A person's picture: the stride pictures only when facing sideways.
const std::uint8_t* person(const Pictures& p, int hoko, int j) {
  // The phase j, 0 to 29, falls into spans 0-7, 8-14, 15-21 and 22-29; the first and third share a
  // picture. Facing left, j = 10 gives arrow10, 15 gives arrow14 and 22 gives arrow13.
  switch (hoko) {
    case 1:
      return j > 21 ? p.arrow13 : j > 14 ? p.arrow14 : j > 7 ? p.arrow10 : p.arrow14;
    case 3:
      return j > 21 ? p.arrow11 : j > 14 ? p.arrow16 : j > 7 ? p.arrow15 : p.arrow16;
    case 4:
      return p.arrow2;
    default:
      return p.arrow12;
  }
}

const std::uint8_t* bird(const Pictures& p, int hoko, int j) {
  // The default here covers down, while a person's covers up, so an unknown facing turns the two
  // kinds opposite ways.
  switch (hoko) {
    case 1:
      return j > 21 ? p.arrow17 : j > 14 ? p.arrow7 : j > 7 ? p.arrow18 : p.arrow7;
    case 3:
      return j > 21 ? p.arrow19 : j > 14 ? p.arrow8 : j > 7 ? p.arrow20 : p.arrow8;
    case 2:
      return p.arrow9;
    default:
      return p.arrow3;
  }
}

}  // namespace

int banlocate(DisplayDevice& d, const Pictures& p, int x, int y, int i) {
  const int px = x * kCell;
  const int py = y * kCell;
  switch (i) {
    case ' ':
      pblank(d, px, py);
      break;
    case '#':
      d.putimage(px, py, p.arrow5, kCopyPut);
      break;
    // Set-up sends this right after '#' for the same cell, so it is copied over the plain wall.
    case ']':
      d.putimage(px, py, p.arrow6, kCopyPut);
      break;
    case '+':
      // Pieces start one pixel inside the cell, as in bbanlocate: cell (2, 3) draws at (61, 91).
      d.putimage(px + 1, py + 1, p.arrow2, kCopyPut);
      break;
    case '*':
      d.putimage(px + 1, py + 1, p.arrow3, kCopyPut);
      break;
    case '@':
      d.putimage(px + 1, py + 1, p.arrow4, kCopyPut);
      break;
    default:
      break;
  }
  return 0;
}

int bbanlocate(DisplayDevice& d, const Pictures& p, int x, int y, int ch, int hoko) {
  // x is in pixels, not cells: 70 gives phase 10.
  const int j = x % kCell;  // the animation phase
  const std::uint8_t* pic = nullptr;
  if (ch == '+') pic = person(p, hoko, j);
  if (ch == '*') pic = bird(p, hoko, j);
  if (ch == '@') pic = p.arrow4;  // a caught bird ignores facing and phase
  if (pic != nullptr) d.putimage(x + 1, y + 1, pic, kCopyPut);
  return 0;
}

void pblank(DisplayDevice& d, int x, int y) {
  d.setfillstyle(1, 0);
  // Both corners are included, so +29 covers 30 pixels.
  d.bar(x, y, x + 29, y + 29);
}

}  // namespace torikago::draw
