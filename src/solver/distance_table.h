#pragma once
// The fewest moves to a solve from every position a play of one stage can reach within the
// move limit: built once, then every hint is a few look-ups instead of a search.
//
// Built in two passes: a breadth-first walk from the start that stores each position once
// (mirror images as one, on a symmetric stage) with the positions its four tilts reach,
// then a breadth-first walk backwards from the positions one tilt from a solve. A position
// first reached after k moves is asked with at most kMoveLimit - k moves left, and every
// play of that length from it stays among the stored positions, so the distances the table
// gives are exact wherever they fit in the moves left.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "solver/compact_stage.h"
#include "solver/next_move.h"
#include "solver/page_array.h"
#include "solver/sorted_keys.h"

namespace torikago::solver {

class DistanceTable {
 public:
  // Walks the stage `s` from its start; `s` must outlive the table. A stage with more
  // positions than `most` (or than the build numbers in three bytes, 16.7 M) is given up
  // as it passes that count: the table then holds nothing (complete() is false) and every
  // question is left to a search.
  // `stop`, when given, is looked at all along the build: once it holds true the build
  // ends within milliseconds, the table as given up. `walked`, when given, is set once the
  // walk forward, the part of the build that holds the most memory, is over.
  explicit DistanceTable(const CompactStage& s, std::size_t most = SIZE_MAX,
                         const std::atomic<bool>* stop = nullptr,
                         std::atomic<bool>* walked = nullptr);

  // The table as bytes, and a table of stage `s` read back from them (built by this
  // program for the same stage: the page hands a table from the helper that built it to
  // one that only answers). Bytes of another size read as an empty table.
  std::vector<std::uint8_t> to_bytes() const;
  DistanceTable(const CompactStage& s, std::span<const std::uint8_t> bytes);

  bool complete() const { return stored_ != 0; }

  // Stored positions (0 when given up), and the bytes the table keeps.
  std::size_t positions() const { return stored_; }
  // Stored positions from which no solve is within the moves a play has left there: the
  // dead ends a careless tilt leads into.
  std::size_t dead_ends() const;
  std::size_t bytes() const;

  // Fewest moves to a solve from `p`: 0 with no free bird left, kUnknown for a position
  // no play within the move limit reaches, kNever when no solve is within the limit.
  static constexpr int kUnknown = -1;
  static constexpr int kNever = 0xFF;
  int fewest(const Position& p) const;

  // What next_move(s, p, moves_left) answers, the same first move included; false when
  // the table does not hold `p` (then only a search can tell).
  bool next_move(const Position& p, int moves_left, NextMove& out) const;

 private:
  std::size_t index_of(std::uint64_t key) const;  // the key's place, or stored_

  const CompactStage& s_;
  std::size_t stored_ = 0;
  // In pages of their own, not the allocator's: let go, they go back to the system at
  // once, whoever frees them.
  SortedKeys keys_;                        // every stored position's exact key, in order
  PageArray<std::uint8_t> fewest_{false};  // beside each key: its fewest moves, or kNever
  PageArray<std::uint8_t> depth_{false};   // beside each key: the fewest moves that reach it
};

}  // namespace torikago::solver
