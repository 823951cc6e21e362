#include "game/hints.h"

#include <system_error>

namespace torikago::game {

Hints::~Hints() {
  // A stage left before its hints were ready: the worker finishes on its own copy.
  if (building_.valid()) building_.wait();
}

void Hints::start(const board::Catalogue& c, int stage) {
  if (building_.valid()) building_.wait();
  hints_.reset();
  known_ = false;
  solver_.reset();
  before_.clear();
  solve_.clear();
  auto build = [copy = c, stage] { return std::make_unique<solver::StageHints>(copy, stage); };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // A page without threads builds them at the first question instead.
  building_ = std::async(std::launch::deferred, std::move(build));
#else
  try {
    building_ = std::async(std::launch::async, build);
  } catch (const std::system_error&) {
    // No thread to be had: built at the first question instead.
    building_ = std::async(std::launch::deferred, std::move(build));
  }
#endif
}

const solver::StageHints& Hints::ready() {
  if (!hints_) hints_ = building_.get();
  return *hints_;
}

// A position is the moves made since the stage began (B and R take moves away, a move
// after them writes its own): the board is on the last solve's way when its moves are
// those that led to that solve's start followed by the solve's first ones.
bool Hints::along_the_solve(const board::Board& b) {
  const auto made = static_cast<std::size_t>(b.st - 1);
  const std::size_t start = before_.size();
  if (solve_.empty() || made < start || made >= start + solve_.size()) return false;
  for (std::size_t m = 0; m < made; ++m) {
    const int want = m < start ? before_[m] : solve_[m - start];
    if (b.te[m + 1] != want) return false;
  }
  const std::size_t done = made - start;
  answer_ = solver::NextMove{true, solve_[done], static_cast<int>(solve_.size() - done)};
  return true;
}

void Hints::search(const board::Board& b) {
  const solver::StageHints& h = ready();
  if (!solver_) solver_ = std::make_unique<solver::Solver>();
  const solver::Solution found =
      solver_->solve_from(h.compact(), solver::position_of(h.compact(), b), solver::moves_left(b));
  solve_.clear();
  before_.assign(b.te + 1, b.te + b.st);
  answer_ = solver::NextMove{};
  if (!found.solved || found.fewest <= 0) return;
  solve_.assign(found.moves.begin(), found.moves.begin() + found.fewest);
  answer_ = solver::NextMove{true, solve_.front(), found.fewest};
}

solver::NextMove Hints::ask(const board::Board& b) {
  if (!known_) {
    if (!along_the_solve(b)) search(b);
    known_ = true;
  }
  return answer_;
}

}  // namespace torikago::game
