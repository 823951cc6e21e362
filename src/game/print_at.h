#pragma once
// A text at a place on the text plane: the cursor placement, then the text as it is.

#include "draw/cursor.h"
#include "pc98/machine.h"

namespace torikago::game {

inline void print_at(pc98::Machine& m, int x, int y, const char* text) {
  draw::locate(m, x, y);
  m.printf("%s", text);
}

}  // namespace torikago::game
