#pragma once
// Candidate stages: made at random, or changed one step from another. Every candidate
// passes the pack reader's checks; whether it is solvable and how hard is the rating's
// question.

#include <string>

#include "generate/random_stream.h"
#include "stages/pack.h"

namespace torikago::generate {

// Random walls (a random share of the inner cells) inside a closed border of a random
// size that fits the screen, then two persons and two to seven birds on open cells.
stages::Stage random_stage(RandomStream& r);

// One step away: an inner wall opened or an open cell walled, or a piece moved to another
// open cell. The result still passes every check.
stages::Stage mutated(const stages::Stage& s, RandomStream& r);

// The same text for a stage and its mirror images (left-right, up-down and both): tilting
// and catching read the same in a mirror, so such stages are one puzzle.
std::string canonical_key(const stages::Stage& s);

}  // namespace torikago::generate
