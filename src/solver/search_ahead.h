#pragma once
// One hint question searched on a thread of its own, so that the game reads keys
// meanwhile: the dead-end check after a move, started as the move's slide begins, and H
// before the stage's table is ready. The thread tells when the answer is in by calling the
// host's wake, which ends the key wait under way; a question no longer wanted is stopped
// within a layer of its search.

#include <atomic>
#include <functional>
#include <future>
#include <vector>

#include "solver/compact_stage.h"
#include "solver/solve.h"

namespace torikago::solver {

class SearchAhead {
 public:
  SearchAhead() = default;
  SearchAhead(const SearchAhead&) = delete;
  SearchAhead& operator=(const SearchAhead&) = delete;
  ~SearchAhead() { cancel(); }

  // Searches the fewest moves from `from` within `moves_left` on `solver` (the thread's
  // until the answer is taken or the question cancelled; `s` outlives it too); `before`
  // are the moves that led there from the stage's start. `done` is called from the thread
  // once the answer can be taken.
  void start(const CompactStage& s, Solver& solver, const Position& from, int moves_left,
             std::vector<char> before, std::function<void()> done);

  // A question is out (its answer not taken yet).
  bool busy() const { return running_.valid(); }
  bool asked_about(const Position& from, int moves_left) const {
    return busy() && from_ == from && moves_left_ == moves_left;
  }
  bool ready() const { return busy() && answered_.load(std::memory_order_acquire); }
  // Waits up to `wait` for the answer: whether it is in.
  bool ready_within(std::chrono::milliseconds wait) const {
    return busy() && running_.wait_for(wait) == std::future_status::ready;
  }

  // The answer, waited for; the moves that led to where it starts in `before`.
  Solution take(std::vector<char>& before);
  // Stops the question out, if any, and lets it go.
  void cancel();

  // True once after an answer came in.
  bool take_news() { return news_.exchange(false, std::memory_order_acq_rel); }

 private:
  std::future<void> running_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> answered_{false};
  std::atomic<bool> news_{false};
  Position from_;
  int moves_left_ = 0;
  std::vector<char> before_;
  Solution found_;  // written by the thread before `answered_`
};

}  // namespace torikago::solver
