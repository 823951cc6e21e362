#pragma once
// How designed a stage looks: the built-in stages read the same in a mirror, build their
// walls in runs and rooms, keep a compact outline and start no piece wedged in a corner;
// random walls do none of that. The generator prefers the candidates that score higher.

#include <string>
#include <vector>

#include "stages/pack.h"

namespace torikago::generate {

enum class Mirror { kNone, kLeftRight, kUpDown };

// Whether the walls read the same in a left-right or an up-down mirror (pieces aside).
bool mirror_symmetric(const stages::Stage& s);

// The map with its second half, right or bottom, made the mirror image of its first: the
// walls and the pieces, so that a play reads the same in the mirror too.
std::vector<std::string> mirrored(const std::vector<std::string>& rows, Mirror m);

// 0 to 1000: mirror symmetry 300; walls joined to other walls rather than alone, up to
// 300; a compact open area (area against outline), up to 200; no piece in a corner, up to
// 200.
int layout_score(const stages::Stage& s);

}  // namespace torikago::generate
