#pragma once
// On a stage whose walls read the same mirrored, a position and its mirror image need the
// same moves (left and right swapped): the searches keep one of the two.

#include <bit>

#include "solver/compact_stage.h"

namespace torikago::solver {

// The mirror image of the two persons' cells: two cell look-ups instead of a whole set's.
inline std::uint64_t mirror_persons(const CompactStage& s, std::uint64_t persons) {
  const int lo = std::countr_zero(persons);
  const int hi = 63 - std::countl_zero(persons);
  return std::uint64_t{1} << s.mirror[lo] | std::uint64_t{1} << s.mirror[hi];
}

// The lesser of a position and its mirror image, compared as plain numbers, in place.
// Returns whether that is the mirror image.
inline bool canonical(const CompactStage& s, Position& p) {
  if (!s.symmetric) return false;
  // Compared as (all birds, persons, caught birds); most positions differ from their mirror
  // image in the birds already, so the rest is mirrored only when it decides. The image of
  // all birds is that of the free ones and the caught ones together, so with none caught
  // (the first stretch of every play) the free ones need no mirroring of their own.
  const std::uint64_t all = p.birds | p.caught;
  const std::uint64_t mirrored = mirror_set(s, all);
  if (mirrored > all) return false;
  const std::uint64_t persons = mirror_persons(s, p.persons);
  const std::uint64_t caught = p.caught != 0 ? mirror_set(s, p.caught) : 0;
  if (mirrored == all) {
    if (persons > p.persons) return false;
    if (persons == p.persons && caught >= p.caught) return false;
  }
  p = Position{persons, mirrored & ~caught, caught};
  return true;
}

}  // namespace torikago::solver
