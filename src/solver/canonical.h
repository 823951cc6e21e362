#pragma once
// On a stage whose walls read the same mirrored, a position and its mirror image need the
// same moves (left and right swapped): the searches keep one of the two.

#include "solver/compact_stage.h"

namespace torikago::solver {

// The lesser of a position and its mirror image, compared as plain numbers, in place.
// Returns whether that is the mirror image.
inline bool canonical(const CompactStage& s, Position& p) {
  if (!s.symmetric) return false;
  // Compared as (all birds, persons, caught birds); most positions differ from their mirror
  // image in the birds already, so the rest is mirrored only when it decides.
  const std::uint64_t all = p.birds | p.caught;
  const std::uint64_t mirrored = mirror_set(s, all);
  if (mirrored > all) return false;
  if (mirrored == all) {
    const std::uint64_t persons = mirror_set(s, p.persons);
    if (persons > p.persons) return false;
    if (persons == p.persons && mirror_set(s, p.caught) >= p.caught) return false;
  }
  p = mirror(s, p);
  return true;
}

}  // namespace torikago::solver
