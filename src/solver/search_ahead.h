#pragma once
// Hint questions searched on a thread of their own, so that the game reads keys meanwhile:
// the dead-end check after a move, started as the move's slide begins, H before the
// stage's table is ready, and then, while the player thinks, the questions that each next
// move would ask. The thread tells whenever an answer is in by calling the host's wake,
// which ends the key wait under way; questions no longer wanted are stopped within a
// layer of their search.

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <vector>

#include "solver/compact_stage.h"
#include "solver/solve.h"

namespace torikago::solver {

class SearchAhead {
 public:
  struct Question {
    Position from;
    int moves_left = 0;
    std::vector<char> before;  // the moves that led there from the stage's start
  };

  SearchAhead() = default;
  SearchAhead(const SearchAhead&) = delete;
  SearchAhead& operator=(const SearchAhead&) = delete;
  ~SearchAhead() { cancel(); }

  // Searches the fewest moves of each question in turn on `solver` (the thread's until
  // the questions are cancelled or others asked; `s` outlives them too). `done` is called
  // from the thread each time an answer can be taken. A later question one move from the
  // first whose move is the first one's solve is left out: the solve answers it.
  // The questions from `wanted` on, which nobody has asked yet, wait until `hold` (when
  // given; it outlives them) is set: their searches' memory then never adds to the
  // largest moment of the table's build beside them.
  void start(const CompactStage& s, Solver& solver, std::vector<Question> questions,
             std::size_t wanted, const std::atomic<bool>* hold, std::function<void()> done);

  // Questions are out (asked, their answers kept until others are asked).
  bool busy() const { return running_.valid(); }
  // The place of the question about `from`, or -1.
  int place_of(const Position& from, int moves_left) const;
  bool ready(int place) const {
    return answered_[static_cast<std::size_t>(place)].load(std::memory_order_acquire);
  }
  // The question being searched now is at `place`; one that waits for `hold` is not.
  bool searching(int place) const {
    return at_.load(std::memory_order_acquire) == place && !held(place);
  }
  bool held(int place) const {
    return static_cast<std::size_t>(place) >= wanted_ && hold_ != nullptr &&
           !hold_->load(std::memory_order_acquire);
  }
  // The thread went past the question at `place` without an answer: left out, or stopped.
  bool passed(int place) const {
    return at_.load(std::memory_order_acquire) > place && !ready(place);
  }
  // Waits up to `wait` for the answer at `place`: whether it is in.
  bool ready_within(int place, std::chrono::milliseconds wait);

  // The answer at `place` (ready), and the question it answers.
  const Solution& answer(int place) const { return found_[static_cast<std::size_t>(place)]; }
  const Question& question(int place) const { return questions_[static_cast<std::size_t>(place)]; }
  // Stops the questions out, if any, and lets them go.
  void cancel();

  // True once after an answer came in.
  bool take_news() { return news_.exchange(false, std::memory_order_acq_rel); }

 private:
  void search_all(const CompactStage& s, Solver& solver, std::size_t wanted,
                  const std::atomic<bool>* hold, const std::function<void()>& done);

  std::future<void> running_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> news_{false};
  std::atomic<int> at_{-1};
  std::size_t wanted_ = 0;
  const std::atomic<bool>* hold_ = nullptr;
  std::vector<Question> questions_;
  std::vector<Solution> found_;  // each written by the thread before its `answered_`
  std::unique_ptr<std::atomic<bool>[]> answered_;
};

}  // namespace torikago::solver
