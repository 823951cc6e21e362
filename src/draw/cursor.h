#pragma once
// The text cursor on the console: placing it and clearing the text plane.

#include "pc98/machine.h"

namespace torikago::draw {

// Places the text cursor at column x, row y (row first in the escape sequence).
int locate(pc98::Machine& m, int x, int y);

// Clears the text plane only (ESC "[2J").
void clear_text(pc98::Machine& m);

}  // namespace torikago::draw
