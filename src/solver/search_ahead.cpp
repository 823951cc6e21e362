/*
 * Works through a list of solver questions one after another on a background thread and publishes
 * each answer through atomics that the caller polls. start ends the previous batch, refills the
 * shared vectors and launches search_all; place_of then gives a question's index, and ready_within
 * waits on it. While the thread runs, the vectors keep their size, so both sides index them
 * without a lock.
 */
#include "solver/search_ahead.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <utility>

namespace torikago::solver {

void SearchAhead::start(const CompactStage& s, Solver& solver, std::vector<Question> questions,
                        std::size_t wanted, const std::atomic<bool>* hold,
                        std::function<void()> done) {
  // The old thread reads the vectors replaced below, so it has to end first; clearing stop_ any
  // earlier could make it miss the stop.
  cancel();
  questions_ = std::move(questions);
  wanted_ = wanted;
  hold_ = hold;
  found_.assign(questions_.size(), Solution{});
  answered_ = std::make_unique<std::atomic<bool>[]>(questions_.size());
  stop_.store(false, std::memory_order_relaxed);
  at_.store(questions_.empty() ? -1 : 0, std::memory_order_release);
  try {
    running_ = std::async(std::launch::async, [this, &s, &solver, wanted, hold, done] {
      search_all(s, solver, wanted, hold, done);
    });
  } catch (const std::system_error&) {
    // No thread to be had: the questions asked are searched here, as without one, and
    // nothing is searched ahead.
    questions_.resize(std::min(wanted, questions_.size()));
    running_ = std::async(std::launch::deferred, [this, &s, &solver, done = std::move(done)] {
      search_all(s, solver, questions_.size(), nullptr, done);
    });
    // A deferred task runs inside this wait, on the caller's thread; running_ stays valid
    // afterwards, so busy still reports the batch.
    running_.wait();
  }
}

void SearchAhead::search_all(const CompactStage& s, Solver& solver, std::size_t wanted,
                             const std::atomic<bool>* hold, const std::function<void()>& done) {
  for (std::size_t i = 0; i < questions_.size(); ++i) {
    // Testing stop_ here too lets cancel end a wait whose hold is never set.
    if (i >= wanted && hold != nullptr)
      while (!hold->load(std::memory_order_acquire) && !stop_.load(std::memory_order_relaxed))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (stop_.load(std::memory_order_relaxed)) break;
    at_.store(static_cast<int>(i), std::memory_order_release);
    const Question& q = questions_[i];
    const Question& first = questions_.front();
    const Solution& first_found = found_.front();
    // One move along the first question's solve: that solve answers it.
    if (i > 0 && first_found.solved && first_found.fewest > 0 &&
        q.before.size() == first.before.size() + 1 &&
        q.before.back() == first_found.moves.front()) {
      // With 3 moves in first.before, this is a question with 4, the last being the solve's first
      // move. Its answered_ stays false, so passed reports it once at_ moves on.
      continue;
    }
    found_[i] = solver.solve_from(s, q.from, q.moves_left, &stop_);
    if (stop_.load(std::memory_order_relaxed)) break;  // no longer wanted: nobody waits
    answered_[i].store(true, std::memory_order_release);
    news_.store(true, std::memory_order_release);
    if (done) done();
  }
  // Reached after a stop as well: an index past the end makes passed true for each unanswered
  // question, which ends ready_within early.
  at_.store(static_cast<int>(questions_.size()), std::memory_order_release);
}

int SearchAhead::place_of(const Position& from, int moves_left) const {
  if (!busy()) return -1;
  for (std::size_t i = 0; i < questions_.size(); ++i)
    if (questions_[i].from == from && questions_[i].moves_left == moves_left)
      return static_cast<int>(i);
  return -1;
}

bool SearchAhead::ready_within(int place, std::chrono::milliseconds wait) {
  const auto until = std::chrono::steady_clock::now() + wait;
  while (!ready(place)) {
    if (passed(place)) return false;  // never
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void SearchAhead::cancel() {
  if (!busy()) return;
  stop_.store(true, std::memory_order_relaxed);
  running_.wait();
  running_ = {};
  news_.store(false, std::memory_order_relaxed);
}

}  // namespace torikago::solver
