#pragma once
// The whole program on a machine: start-up, the menu loop, the stages, the farewell.

#include "game/options.h"
#include "game/stage_set.h"
#include "game/surroundings.h"
#include "pc98/machine.h"
#include "solver/hints_elsewhere.h"

namespace torikago::game {

// Runs the program to its end and returns its exit status. A host's pc98::Quit passes
// through (after the music has been stopped and the beeper silenced); the program's
// `main` catches it. With default options and no pack the game is the original exactly.
// With a pack its stages take the menu's digits and its records file is the only one
// read or written. `hints_elsewhere`, when given, answers the hints instead of the game's
// own searches (a host whose program has only the game's thread). `surroundings`, when
// given, takes the finished plays and the screen reader's words and tells the helpers'
// answers; without, plays are let go and nothing is said.
int run_program(pc98::Machine& m, const Options& options = {}, const StageSet* pack = nullptr,
                solver::HintsElsewhere* hints_elsewhere = nullptr,
                Surroundings* surroundings = nullptr);

}  // namespace torikago::game
