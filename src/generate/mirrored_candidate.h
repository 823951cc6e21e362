#pragma once
// Candidates whose walls read the same in a mirror, as most built-in stages' do; the pieces
// stand where they fall, so that the play is no mirror of itself (and tidying may still
// wall a cell on one side only: the pack's rule counts the stages as kept).

#include "generate/layout.h"
#include "generate/random_stream.h"
#include "stages/pack.h"

namespace torikago::generate {

// A random stage (as random_stage makes) whose second half's walls mirror its first's.
stages::Stage random_mirrored_stage(RandomStream& r, Mirror m);

// One step away (as mutated takes), the mirror kept; the stage itself when no step is found.
stages::Stage mutated_mirrored(const stages::Stage& s, RandomStream& r, Mirror m);

}  // namespace torikago::generate
