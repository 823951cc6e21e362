#pragma once
// Candidate stages: made at random, or changed one step from another. Every candidate
// passes the pack reader's checks; whether it is solvable and how hard is the rating's
// question.

#include <string>
#include <vector>

#include "generate/random_stream.h"
#include "stages/pack.h"

namespace torikago::generate {

// Whether the stage passes every check of the pack reader.
bool passes_checks(const stages::Stage& s);

// Random walls (a random share of the inner cells) inside a closed border of a random
// size that fits the screen, then two persons and two to seven birds on open cells.
stages::Stage random_stage(RandomStream& r);

// One step away: an inner wall opened or an open cell walled, or a piece moved to another
// open cell. The result still passes every check.
stages::Stage mutated(const stages::Stage& s, RandomStream& r);

// The same text for a stage and its seven other images under the quarter turns and the
// mirrors: tilting and catching read the same on a turned or mirrored board (the tilts
// turn with it), so all eight are one puzzle.
std::string canonical_key(const stages::Stage& s);

// The first generator's key, of the stage and its left-right and up-down mirrors only: the
// stages of the day made before the weekday bands were chosen by it, and keep it.
std::string mirror_key(const stages::Stage& s);

// Image `k` (0 to 7) of a stage: bit 2 transposes (rows become columns), then bit 0
// mirrors left-right and bit 1 up-down. Image 0 is the stage itself.
std::vector<std::string> image_of(const std::vector<std::string>& rows, int k);

}  // namespace torikago::generate
