#pragma once
// The hints of the stage being played, the one service every hint and dead-end check
// asks: what the solver needs (on the slowest stage, a table of every position's distance
// to a solve) is built on a worker thread as the stage starts, where the host has threads
// (the worker reads only its own copy of the catalogue and never touches the caller's
// state); until it is ready, questions are answered by a search on the caller's thread.
// The answer for a position is kept until the board changes, so the dead-end check after
// a move and a hint asked for right after it search once; and the whole solve a search
// found is kept, so a play that goes on along it (a player following the hints) is
// answered without searching again. Where the host's helpers answer instead
// (HintsElsewhere), the service only hands them the stage and the questions.

#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "board/board.h"
#include "board/catalogue.h"
#include "solver/hints_elsewhere.h"
#include "solver/next_move.h"
#include "solver/search_ahead.h"
#include "solver/solve.h"
#include "solver/stage_hints.h"

namespace torikago::solver {

class HintService {
 public:
  // Where the stage's hints are built: the host says whether it can run a thread.
  enum class Builder {
    kThread,         // on a worker thread as the stage starts, with its table if slow
    kFirstQuestion,  // at the first question, on the caller's thread, without a table
    kHere,           // at once, on the caller's thread, with its table if slow: a helper's
  };

  // `elsewhere`, when given, answers every question (it outlives the service).
  explicit HintService(HintsElsewhere* elsewhere = nullptr) : elsewhere_(elsewhere) {}
  HintService(const HintService&) = delete;
  HintService& operator=(const HintService&) = delete;
  ~HintService();

  // Starts building the hints of stage `stage`; the answers of another stage are dropped.
  // `keep_going`, when given, is called between the layers of a search made on the
  // caller's thread, so that its outputs go on meanwhile.
  // A search on the caller's thread spreads over `search_threads` threads (the same answers).
  void start(const board::Catalogue& c, int stage, Builder builder,
             std::function<void()> keep_going = {}, int search_threads = 1);
  // The same for the stage of board `start`, as it stands at its start: where helpers
  // answer, they begin with its solve.
  void start(const board::Catalogue& c, const board::Board& start, Builder builder,
             std::function<void()> keep_going = {}, int search_threads = 1);

  // The next move of a fewest-move solve from the position in effect on b, within the
  // moves left, as the board stands now.
  NextMove ask(const board::Board& b);
  // The same without waiting where helpers answer and their answer is not in yet: then
  // nothing (see HintsElsewhere::try_ask). Without helpers, as ask.
  std::optional<NextMove> ask_without_waiting(const board::Board& b);

  // Where the host can end a key wait from another thread (`wake`, called from there), a
  // question asked without waiting is searched on a thread of its own until the table is
  // ready, and `wake` is called once its answer is in (take_answer_in then tells): the
  // keys are read meanwhile. Without, or with an empty `wake`, it is searched at once.
  // Set before start; it holds for every stage after.
  void answer_on_a_thread(std::function<void()> wake) { wake_ = std::move(wake); }
  // True once after an answer searched on a thread came in.
  bool take_answer_in() { return ahead_.take_news(); }
  // H: the same as ask_without_waiting where questions are searched on a thread; else as
  // ask, the answer waited for.
  std::optional<NextMove> hint_without_waiting(const board::Board& b) {
    if (elsewhere_ != nullptr || !wake_) return ask(b);
    return ask_without_waiting(b);
  }

  // The board changed: the kept answer no longer holds.
  void forget() { known_ = false; }

  // A move in `direction` from the position on b begins (its slide about to play): where
  // helpers answer, they may start on the question after it meanwhile; where questions are
  // searched on a thread, its search starts.
  void expect(const board::Board& b, int direction);

  // The stage is left: its build stops at once and its tables are let go.
  void leave();

  // Waits until the stage's hints are built, its table included: the moment a benchmark
  // or a test means by "once the table is ready". The game never calls it.
  void finish_building();

  // Whether the stage's hints are built with a table (their answers are look-ups).
  bool tabled() const { return hints_ && hints_->tabled(); }
  // The table as bytes (none without one), and the hints of stage `stage` started from
  // such bytes at once: a helper that only answers takes the table another one built.
  std::vector<std::uint8_t> table_bytes() const {
    return hints_ ? hints_->table_bytes() : std::vector<std::uint8_t>{};
  }
  void start_with_table(const board::Catalogue& c, int stage, std::span<const std::uint8_t> table);

 private:
  const StageHints& ready();
  bool building() const;  // the worker is still at it
  bool along_the_solve(const board::Board& b);
  void search(const board::Board& b);
  void drop_searches_once_tabled();
  // The parts of ask_without_waiting where questions are searched on a thread.
  std::optional<NextMove> ask_on_a_thread(const board::Board& b);
  std::vector<SearchAhead::Question> questions_from(const Position& from, int left,
                                                    const std::vector<char>& before,
                                                    bool with_itself) const;
  // The questions from `wanted` on wait for the table's build to be past its peak.
  void ask_ahead(std::vector<SearchAhead::Question> questions, std::size_t wanted);
  void take_ahead(int place);
  void think_ahead(const board::Board& b);
  // The answer of a search: the next move of its solve, kept for the play along it.
  void keep_solve(const Solution& found, std::vector<char> before);

  // Stops the worker's build: a stage left, or the game quit, never waits for its table.
  void stop_building();

  HintsElsewhere* elsewhere_ = nullptr;
  std::future<std::unique_ptr<StageHints>> building_;
  std::shared_ptr<std::atomic<bool>> stop_;       // the worker's own flag
  std::shared_ptr<std::atomic<bool>> past_peak_;  // set by the worker (StageHints)
  std::unique_ptr<StageHints> hints_;
  std::unique_ptr<CompactStage> compact_;  // the stage, for searches meanwhile
  bool known_ = false;
  NextMove answer_;
  std::unique_ptr<Solver> solver_;  // its tables, kept from one search to the next
  std::function<void()> keep_going_;
  int search_threads_ = 1;
  // The last solve found: the moves that led to where it starts, then its own moves.
  std::vector<char> before_;
  std::vector<std::int8_t> solve_;
  std::function<void()> wake_;
  SearchAhead ahead_;  // uses compact_ and solver_ while busy
};

}  // namespace torikago::solver
