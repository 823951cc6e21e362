#pragma once
// What the hints of one stage need, built once when the stage starts and then asked from
// any position of it. With its distance table, building takes seconds on the largest
// stage that gets one: do it on a worker thread. Once built it never changes, so any
// number of threads may ask it at once.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "board/board.h"
#include "board/catalogue.h"
#include "solver/compact_stage.h"
#include "solver/distance_table.h"
#include "solver/next_move.h"

namespace torikago::solver {

class StageHints {
 public:
  // A stage gets a table when the search from its start stores this many positions or
  // more: its searches from elsewhere are slow enough to be felt between two keys (only
  // stage 7 among the built-in ten; every other stage answers a search at once).
  static constexpr std::uint64_t kSlowSearch = 1'000'000;
  // A table is given up past this many positions, to bound its memory: stage 7's fits,
  // while stage 3, which needs none, would hold several times as many.
  static constexpr std::size_t kMostTabled = std::size_t{6} << 20;

  enum class Table {
    kIfSlow,  // a stage whose searches are slow gets its table
    kNone,    // every answer is searched: no build time, no memory
  };

  // Throws std::invalid_argument for a stage the solver cannot hold (make_compact_stage).
  // A question the table cannot answer searches on `threads` threads of its own (the same
  // answers on any number).
  // `stop`, when given and set, ends the table's build at once (the hints then search).
  // `past_peak`, when given, is set once the build holds no more than its table and what
  // turns into it: its largest part is behind it, or it ended (or never began).
  StageHints(const board::Catalogue& c, int stage, int threads = 1, Table table = Table::kIfSlow,
             const std::atomic<bool>* stop = nullptr, std::atomic<bool>* past_peak = nullptr);
  // The hints of a stage whose table another StageHints built (its table_bytes()): no
  // search is made to build them.
  StageHints(const board::Catalogue& c, int stage, std::span<const std::uint8_t> table);
  // The table as bytes; none without a table.
  std::vector<std::uint8_t> table_bytes() const;

  int stage() const { return stage_; }
  const CompactStage& compact() const { return *compact_; }
  bool tabled() const { return table_ && table_->complete(); }

  // The table's answer for the position in effect on `b`, a board of this stage, within
  // the moves the play loop still accepts: a few look-ups; nothing when only a search can
  // tell (HintService then searches and keeps the solve).
  std::optional<NextMove> looked_up(const board::Board& b) const;
  // The next move of an optimal solution from `p`: from the table when it holds the
  // position, else by a search on this object's threads (what the benchmarks time).
  NextMove next_move(const Position& p, int moves_left) const;

 private:
  int stage_;
  int threads_;
  std::unique_ptr<CompactStage> compact_;  // tens of kilobytes: kept off the stack
  std::unique_ptr<DistanceTable> table_;
};

}  // namespace torikago::solver
