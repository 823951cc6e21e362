// The console's escape sequences for the cursor and the text plane.

#include "draw/cursor.h"

namespace torikago::draw {

int locate(pc98::Machine& m, int x, int y) {
  return m.printf("\x1b[%d;%dH", y, x);
}

void clear_text(pc98::Machine& m) {
  m.write_text("\x1b[2J");
}

}  // namespace torikago::draw
