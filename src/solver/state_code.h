#pragma once
// The two compact forms of a position. A Node keeps it ready to expand (the birds as one
// set, persons and caught birds in a few bits) along with the tilt that led to it; a Key
// squeezes it into one exact 64-bit number for the set of positions seen.

#include <array>
#include <bit>
#include <cstdint>

#include "solver/bit_gather.h"
#include "solver/compact_stage.h"

namespace torikago::solver {

// Packed to twelve bytes: the searches keep whole layers of them.
struct __attribute__((packed)) Node {
  std::uint64_t birds;  // every bird, free or caught
  // Bits 0-5 and 6-11: the lower and the higher person cell; bits 12-20: which birds are
  // caught, bit n for the n-th bird cell upwards; bits 21-23: the tilt that led here, as seen
  // in this node's own frame (0 at the start); bit 24: the node keeps the mirror image of
  // what that tilt gave; bit 25: that tilt caught birds.
  std::uint32_t meta;
};
static_assert(sizeof(Node) == 12);

// `wide`: gathers the caught birds by the processor's instruction (fast_bit_gather()).
inline Node pack(const Position& p, int direction, bool flipped, bool caught_by_tilt = false,
                 bool wide = false) {
  const std::uint64_t all = p.birds | p.caught;
  // Bit n for each caught bird, n the number of birds in lower cells.
  const std::uint32_t order = p.caught == 0 ? 0
                              : wide        ? gather_bits_wide(p.caught, all)
                                            : gather_bits_narrow(p.caught, all);
  const auto lo = static_cast<std::uint32_t>(std::countr_zero(p.persons));
  const auto hi = static_cast<std::uint32_t>(63 - std::countl_zero(p.persons));
  const auto how = static_cast<std::uint32_t>(direction) |
                   static_cast<std::uint32_t>(flipped) << 3 |
                   static_cast<std::uint32_t>(caught_by_tilt) << 4;
  return Node{all, lo | hi << 6 | order << 12 | how << 21};
}

inline Position unpack(const Node& node, bool wide = false) {
  Position p;
  p.persons = std::uint64_t{1} << (node.meta & 63) | std::uint64_t{1} << (node.meta >> 6 & 63);
  const std::uint32_t order = node.meta >> 12 & 0x1FF;
  p.caught = order == 0 ? 0
             : wide     ? scatter_bits_wide(order, node.birds)
                        : scatter_bits_narrow(order, node.birds);
  p.birds = node.birds & ~p.caught;
  return p;
}

inline int arrival(const Node& node) {
  return static_cast<int>(node.meta >> 21 & 7);
}
inline bool flipped(const Node& node) {
  return (node.meta >> 24 & 1) != 0;
}
inline bool caught_by_arrival(const Node& node) {
  return (node.meta >> 25 & 1) != 0;
}

namespace detail {
// choose[k][n] = n over k, for the ranks of the bird sets: a row for each k, so that the
// rank's walk over the birds reads each row at the cell's own offset.
constexpr auto kChoose = [] {
  std::array<std::array<std::uint64_t, kMaxCells + 1>, kMaxBirds + 1> t{};
  for (int n = 0; n <= kMaxCells; ++n) {
    t[0][n] = 1;
    for (int k = 1; k <= kMaxBirds; ++k) t[k][n] = n == 0 ? 0 : t[k - 1][n - 1] + t[k][n - 1];
  }
  return t;
}();
}  // namespace detail

// Exact and never 0: the rank of the bird set (below 64 over 9 < 2^35), the rank of the
// person pair (below 2^11), the caught bits, and a top bit that tells a key from an empty slot.
inline std::uint64_t key_of(const Node& node) {
  std::uint64_t rank = 0;
  int k = 1;
  for (std::uint64_t rest = node.birds; rest != 0; rest &= rest - 1)
    rank += detail::kChoose[k++][std::countr_zero(rest)];
  const std::uint64_t lo = node.meta & 63;
  const std::uint64_t hi = node.meta >> 6 & 63;
  const std::uint64_t pair = detail::kChoose[2][static_cast<std::size_t>(hi)] + lo;
  const std::uint64_t order = node.meta >> 12 & 0x1FF;
  return rank | pair << 35 | order << 46 | std::uint64_t{1} << 63;
}

}  // namespace torikago::solver
