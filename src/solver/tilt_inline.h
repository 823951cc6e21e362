#pragma once
// The tilt, inlined where the searches run it a few million times: the direction is data
// (table rows), not a branch, so that the tilts of one node in its varying directions run
// the same instructions and mislead no branch predictor.

#include <bit>
#include <cstdint>

#include "solver/compact_stage.h"

namespace torikago::solver {
namespace detail {

constexpr std::uint64_t cell_bit(int i) {
  return std::uint64_t{1} << i;
}

// Each piece is placed on its own: it comes to rest as many cells short of the end of its
// free run (the wall or caught bird ahead) as there are pieces between it and that end.
// No piece waits for another, which keeps the tilt free of a long chain of dependencies.
// Without caught birds (the first stretch of every play) the end is the wall's.
template <bool kCaught>
[[gnu::always_inline]] inline std::uint64_t slide_one(const CompactStage& s, int d, int i,
                                                      std::uint64_t pieces, std::uint64_t caught) {
  const std::uint64_t ray = s.ray[d][i];
  // A caught bird ahead stops pieces like a wall; tested alone, so that the common case
  // spends one instruction on it.
  if (kCaught && (ray & caught) != 0) [[unlikely]] {
    const std::uint64_t ahead = ray & caught;
    // The nearest of them: cells to the left and above have lower numbers, so going that
    // way the nearest is the highest one.
    const int nearest = d <= 2 ? 63 - std::countl_zero(ahead) : std::countr_zero(ahead);
    const int end = s.neighbour[opposite_direction(d)][nearest];
    return cell_bit(s.behind[d][end][std::popcount(pieces & ray & ~s.ray[d][end])]);
  }
  return cell_bit(s.rest[d][i][std::popcount(pieces & ray)]);
}

// The two persons are always two: placed without a loop.
template <bool kCaught>
[[gnu::always_inline]] inline Position slide_all(const CompactStage& s, const Position& p, int d) {
  const std::uint64_t pieces = p.persons | p.birds;
  std::uint64_t birds = 0;
  for (std::uint64_t movers = p.birds; movers != 0; movers &= movers - 1)
    birds |= slide_one<kCaught>(s, d, std::countr_zero(movers), pieces, p.caught);
  // A position always has its two persons: their set is never empty.
  const std::uint64_t persons =
      slide_one<kCaught>(s, d, __builtin_ctzll(p.persons), pieces, p.caught) |
      slide_one<kCaught>(s, d, 63 - __builtin_clzll(p.persons), pieces, p.caught);
  return Position{persons, birds, p.caught};
}

}  // namespace detail

// tilt(), for callers built for the processor's population count.
[[gnu::always_inline]] inline Position tilt_inline(const CompactStage& s, const Position& p,
                                                   int d) {
  Position out =
      p.caught != 0 ? detail::slide_all<true>(s, p, d) : detail::slide_all<false>(s, p, d);
  // Free birds filling the whole span between the persons are caught.
  const std::uint64_t span =
      s.between[__builtin_ctzll(out.persons)][63 - __builtin_clzll(out.persons)];
  if (span != 0 && (span & ~out.birds) == 0) {
    out.birds &= ~span;
    out.caught |= span;
  }
  return out;
}

}  // namespace torikago::solver
