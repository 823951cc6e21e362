#pragma once
// The solver's report: one line per stage.

#include <string>

#include "solver/solve.h"

namespace torikago::solver {

// The keypad key of a direction code: 4 left, 8 up, 6 right, 2 down.
char keypad_key(int direction);

// "stage S: fewest N, target T, states K, keys DIGITS", or for a stage with no solve
// within the move limit "stage S: unsolved within 60 moves, target T, states K".
std::string report_line(const Solution& s);

}  // namespace torikago::solver
