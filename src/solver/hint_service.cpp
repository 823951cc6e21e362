#include "solver/hint_service.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "solver/freed_memory.h"

namespace torikago::solver {

HintService::~HintService() {
  stop_building();
}

void HintService::stop_building() {
  ahead_.cancel();  // before the stage and the search's tables it uses can go
  // A stage left before its hints were ready: the worker stops within milliseconds.
  if (stop_) stop_->store(true, std::memory_order_relaxed);
  if (building_.valid()) building_.wait();
  building_ = {};
}

void HintService::leave() {
  if (elsewhere_ != nullptr) elsewhere_->leave();
  stop_building();
  hints_.reset();
  compact_.reset();
  solver_.reset();
  known_ = false;
  return_freed_memory();  // the stage's table and searches: back to the figure without hints
}

void HintService::start(const board::Catalogue& c, int stage, Builder builder,
                        std::function<void()> keep_going, int search_threads) {
  keep_going_ = std::move(keep_going);
  search_threads_ = search_threads;
  stop_building();
  stop_ = std::make_shared<std::atomic<bool>>(false);
  past_peak_ = std::make_shared<std::atomic<bool>>(false);
  hints_.reset();
  known_ = false;
  solver_.reset();
  before_.clear();
  solve_.clear();
  // Searched on the caller's thread while the worker builds (up to a second on the
  // slowest stage), and always where there is no worker.
  compact_ = std::make_unique<CompactStage>();
  try {
    make_compact_stage(*compact_, c, stage);
  } catch (const std::invalid_argument&) {
    compact_.reset();  // the worker reports it at the first question
  }
  // Hints built at the first question, on the caller's thread, get no table: building it
  // would stop the game for seconds.
  auto build = [copy = c, stage, stop = stop_, past = past_peak_](bool table) {
    return std::make_unique<StageHints>(
        copy, stage, 1, table ? StageHints::Table::kIfSlow : StageHints::Table::kNone, stop.get(),
        past.get());
  };
  if (builder == Builder::kFirstQuestion) {
    building_ = std::async(std::launch::deferred, build, false);
    return;
  }
  if (builder == Builder::kHere) {
    building_ = std::async(std::launch::deferred, build, true);
    ready();
    return;
  }
  try {
    building_ = std::async(std::launch::async, build, true);
  } catch (const std::system_error&) {
    // No thread to be had after all: built at the first question instead.
    building_ = std::async(std::launch::deferred, build, false);
    return;
  }
  // Where questions are searched on a thread, those of the start and of each first move
  // are searched from the start on: H at once is answered soon.
  if (wake_ && compact_) ask_ahead(questions_from(compact_->start, board::kMoveLimit, {}, true), 0);
}

void HintService::start(const board::Catalogue& c, const board::Board& start_board, Builder builder,
                        std::function<void()> keep_going, int search_threads) {
  if (elsewhere_ == nullptr) {
    start(c, start_board.men, builder, std::move(keep_going), search_threads);
    return;
  }
  leave();
  keep_going_ = std::move(keep_going);
  elsewhere_->start(c, start_board);
}

void HintService::start_with_table(const board::Catalogue& c, int stage,
                                   std::span<const std::uint8_t> table) {
  start(c, stage, Builder::kFirstQuestion);
  building_ = {};
  hints_ = std::make_unique<StageHints>(c, stage, table);
}

void HintService::finish_building() {
  if (building_.valid()) ready();
}

bool HintService::building() const {
  return !hints_ && compact_ && building_.valid() &&
         building_.wait_for(std::chrono::seconds(0)) == std::future_status::timeout;
}

const StageHints& HintService::ready() {
  if (!hints_) hints_ = building_.get();
  return *hints_;
}

// A position is the moves made since the stage began (B and R take moves away, a move
// after them writes its own): the board is on the last solve's way when its moves are
// those that led to that solve's start followed by the solve's first ones.
bool HintService::along_the_solve(const board::Board& b) {
  const auto made = static_cast<std::size_t>(b.st - 1);
  const std::size_t start = before_.size();
  if (solve_.empty() || made < start || made >= start + solve_.size()) return false;
  for (std::size_t m = 0; m < made; ++m) {
    const int want = m < start ? before_[m] : solve_[m - start];
    if (b.te[m + 1] != want) return false;
  }
  const std::size_t done = made - start;
  answer_ = NextMove{true, solve_[done], static_cast<int>(solve_.size() - done)};
  return true;
}

void HintService::search(const board::Board& b) {
  const CompactStage* s = compact_.get();
  if (!building()) {
    const StageHints& h = ready();
    if (const auto found = h.looked_up(b)) {
      solve_.clear();  // the table answers every position: no solve to keep
      answer_ = *found;
      return;
    }
    s = &h.compact();
  }
  if (!solver_) solver_ = std::make_unique<Solver>(search_threads_);
  keep_solve(solver_->solve_from(*s, position_of(*s, b), moves_left(b), nullptr, keep_going_),
             std::vector<char>(b.te + 1, b.te + b.st));
}

void HintService::keep_solve(const Solution& found, std::vector<char> before) {
  solve_.clear();
  before_ = std::move(before);
  answer_ = NextMove{};
  if (!found.solved || found.fewest <= 0) return;
  solve_.assign(found.moves.begin(), found.moves.begin() + found.fewest);
  answer_ = NextMove{true, solve_.front(), found.fewest};
}

// The question about `from` (when `with_itself`), then those that each move from it would
// ask: the player's next keys, searched while they think.
std::vector<SearchAhead::Question> HintService::questions_from(const Position& from, int left,
                                                               const std::vector<char>& before,
                                                               bool with_itself) const {
  std::vector<SearchAhead::Question> out;
  if (with_itself) out.push_back({from, left, before});
  if (left <= 0) return out;
  for (int d = 1; d <= 4; ++d) {
    const Position after = tilt(*compact_, from, d);
    if (after == from || after.birds == 0) continue;  // no move, or a solve: no question
    std::vector<char> moved = before;
    moved.push_back(static_cast<char>(d));
    out.push_back({after, left - 1, std::move(moved)});
  }
  return out;
}

void HintService::ask_ahead(std::vector<SearchAhead::Question> questions, std::size_t wanted) {
  if (questions.empty()) return;
  if (!solver_) solver_ = std::make_unique<Solver>(search_threads_);
  ahead_.start(*compact_, *solver_, std::move(questions), wanted, past_peak_.get(), wake_);
}

void HintService::take_ahead(int place) {
  keep_solve(ahead_.answer(place), ahead_.question(place).before);
  known_ = true;
}

void HintService::think_ahead(const board::Board& b) {
  // Each next move's question, but the solve's own (known already), unless out already.
  std::vector<SearchAhead::Question> next = questions_from(
      position_of(*compact_, b), moves_left(b), std::vector<char>(b.te + 1, b.te + b.st), false);
  std::erase_if(next, [this](const SearchAhead::Question& q) {
    return (answer_.solvable && q.before.back() == answer_.direction) ||
           ahead_.place_of(q.from, q.moves_left) >= 0;
  });
  if (!next.empty()) ask_ahead(std::move(next), 0);  // those of an earlier position are stopped
}

void HintService::expect(const board::Board& b, int direction) {
  if (elsewhere_ != nullptr) {
    elsewhere_->expect(b, direction);
    return;
  }
  if (!wake_ || !compact_ || !building()) return;  // once the table is ready, it answers at once
  const Position from = position_of(*compact_, b);
  const Position after = tilt(*compact_, from, direction);
  if (after == from || after.birds == 0) return;  // no question follows
  const int left = moves_left(b) - 1;
  const int place = ahead_.place_of(after, left);
  if (place >= 0 && (ahead_.ready(place) || ahead_.searching(place))) return;
  // Along the solve kept, the answer after the move is known already.
  std::vector<char> before(b.te + 1, b.te + b.st);
  before.push_back(static_cast<char>(direction));
  if (before.size() > before_.size() && before.size() - before_.size() < solve_.size() &&
      std::equal(before_.begin(), before_.end(), before.begin()) &&
      std::equal(solve_.begin(), solve_.begin() + static_cast<long>(before.size() - before_.size()),
                 before.begin() + static_cast<long>(before_.size()))) {
    return;
  }
  ask_ahead(questions_from(after, left, before, true), 1);
}

std::optional<NextMove> HintService::ask_on_a_thread(const board::Board& b) {
  if (!building()) {
    ahead_.cancel();  // the table answers at once
    return ask(b);
  }
  const Position from = position_of(*compact_, b);
  const int left = moves_left(b);
  const int place = ahead_.place_of(from, left);
  if (place >= 0 && ahead_.ready(place)) {
    take_ahead(place);
  } else if (place >= 0 && ahead_.searching(place)) {
    return std::nullopt;  // its answer comes
  } else {
    // The first question's solve, when in, answers those along it.
    if (ahead_.busy() && ahead_.ready(0)) keep_solve(ahead_.answer(0), ahead_.question(0).before);
    if (!along_the_solve(b)) {
      ask_ahead(questions_from(from, left, std::vector<char>(b.te + 1, b.te + b.st), true), 1);
      return std::nullopt;
    }
    known_ = true;
  }
  think_ahead(b);
  return answer_;
}

std::optional<NextMove> HintService::ask_without_waiting(const board::Board& b) {
  if (!known_ && elsewhere_ == nullptr && wake_ && compact_) return ask_on_a_thread(b);
  if (known_ || elsewhere_ == nullptr) return ask(b);
  const std::optional<NextMove> got = elsewhere_->try_ask(b);
  if (got) {
    answer_ = *got;
    known_ = true;
  }
  return got;
}

void HintService::drop_searches_once_tabled() {
  if (!solver_ || ahead_.busy() || building() || !ready().tabled()) return;
  // The table answers from now on, also along the solve a search found meanwhile: the
  // searches' own tables are worth nothing more.
  solver_.reset();
  return_freed_memory();
}

NextMove HintService::ask(const board::Board& b) {
  if (!known_ && ahead_.busy()) {
    const int place = compact_ ? ahead_.place_of(position_of(*compact_, b), moves_left(b)) : -1;
    if (place >= 0 && (ahead_.ready(place) || ahead_.searching(place))) {
      // Searched on its thread already: waited for, the outputs kept going meanwhile.
      while (!ahead_.ready_within(place, std::chrono::milliseconds(5)) && !ahead_.passed(place))
        if (keep_going_) keep_going_();
      if (ahead_.ready(place)) take_ahead(place);
    }
    ahead_.cancel();
  }
  drop_searches_once_tabled();
  if (!known_) {
    if (elsewhere_ != nullptr) {
      answer_ = elsewhere_->ask(b);
    } else if (!along_the_solve(b)) {
      search(b);
    }
    known_ = true;
  }
  return answer_;
}

}  // namespace torikago::solver
