#pragma once
// The whole program on a machine: start-up, the menu loop, the stages, the farewell.

#include "game/options.h"
#include "pc98/machine.h"

namespace torikago::game {

// Runs the program to its end and returns its exit status. A host's pc98::Quit passes
// through (after the music has been stopped and the beeper silenced); the program's
// `main` catches it. With default options the game is the original exactly.
int run_program(pc98::Machine& m, const Options& options = {});

}  // namespace torikago::game
