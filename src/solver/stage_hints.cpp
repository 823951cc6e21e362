#include "solver/stage_hints.h"

#include <new>
#include <stdexcept>

#include "solver/freed_memory.h"
#include "solver/layered_search.h"

namespace torikago::solver {

StageHints::StageHints(const board::Catalogue& c, int stage, int threads, Table table,
                       const std::atomic<bool>* stop, std::atomic<bool>* past_peak)
    : stage_(stage), threads_(threads), compact_(std::make_unique<CompactStage>()) {
  // However the build ends, thrown out included.
  struct Past {
    std::atomic<bool>* flag;
    ~Past() {
      if (flag != nullptr) flag->store(true, std::memory_order_release);
    }
  } past{past_peak};
  make_compact_stage(*compact_, c, stage);
  if (table == Table::kNone) return;
  // Whether its searches are slow: the search from the start tells, and ends as soon as it
  // has stored that many positions (or the build is stopped).
  // Its tables are let go before the table's build begins.
  const auto stopped = [stop] { return stop != nullptr && stop->load(std::memory_order_relaxed); };
  const bool slow = [&] {
    LayeredSearch search(threads);
    std::atomic<bool> enough{false};
    Solution from_start;
    search.run(*compact_, compact_->start, board::kMoveLimit, from_start, &enough,
               [&] { enough = stopped() || search.stored() >= kSlowSearch; });
    return enough || from_start.states >= kSlowSearch;
  }();
  if (stopped() || !slow) return;
  try {
    table_ = std::make_unique<DistanceTable>(*compact_, kMostTabled, stop, past_peak);
    if (!table_->complete()) table_.reset();
  } catch (const std::bad_alloc&) {
    // Hundreds of megabytes while it is built: without them the hints search as before.
  }
  return_freed_memory();  // what the build held beside the table
}

StageHints::StageHints(const board::Catalogue& c, int stage, std::span<const std::uint8_t> table)
    : stage_(stage), threads_(1), compact_(std::make_unique<CompactStage>()) {
  make_compact_stage(*compact_, c, stage);
  table_ = std::make_unique<DistanceTable>(*compact_, table);
  if (!table_->complete()) table_.reset();
}

std::vector<std::uint8_t> StageHints::table_bytes() const {
  return tabled() ? table_->to_bytes() : std::vector<std::uint8_t>{};
}

NextMove StageHints::next_move(const Position& p, int moves_left) const {
  NextMove out;
  if (table_ && table_->next_move(p, moves_left, out)) return out;
  return solver::next_move(*compact_, p, moves_left, threads_);
}

std::optional<NextMove> StageHints::looked_up(const board::Board& b) const {
  if (b.men != stage_) throw std::invalid_argument("StageHints: a board of another stage");
  NextMove out;
  if (table_ && table_->next_move(position_of(*compact_, b), moves_left(b), out)) return out;
  return std::nullopt;
}

}  // namespace torikago::solver
