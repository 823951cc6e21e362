#include "solver/search_ahead.h"

#include <system_error>
#include <utility>

namespace torikago::solver {

void SearchAhead::start(const CompactStage& s, Solver& solver, const Position& from, int moves_left,
                        std::vector<char> before, std::function<void()> done) {
  cancel();
  from_ = from;
  moves_left_ = moves_left;
  before_ = std::move(before);
  stop_.store(false, std::memory_order_relaxed);
  answered_.store(false, std::memory_order_relaxed);
  auto search = [this, &s, &solver, done = std::move(done)] {
    found_ = solver.solve_from(s, from_, moves_left_, &stop_);
    if (stop_.load(std::memory_order_relaxed)) return;  // no longer wanted: nobody waits
    answered_.store(true, std::memory_order_release);
    news_.store(true, std::memory_order_release);
    if (done) done();
  };
  try {
    running_ = std::async(std::launch::async, search);
  } catch (const std::system_error&) {
    // No thread to be had: searched here, as without one.
    running_ = std::async(std::launch::deferred, search);
    running_.wait();
  }
}

Solution SearchAhead::take(std::vector<char>& before) {
  running_.get();
  running_ = {};
  before = std::move(before_);
  return std::move(found_);
}

void SearchAhead::cancel() {
  if (!busy()) return;
  stop_.store(true, std::memory_order_relaxed);
  running_.wait();
  running_ = {};
  news_.store(false, std::memory_order_relaxed);
}

}  // namespace torikago::solver
