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

solver::NextMove Hints::ask(const board::Board& b) {
  if (!known_) {
    answer_ = ready().next_move(b);
    known_ = true;
  }
  return answer_;
}

}  // namespace torikago::game
