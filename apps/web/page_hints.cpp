/*
 * Puts hint questions to the host's helpers until they report a failure, and from then on answers
 * them with a HintService of its own, for later stages too. start() has to come first, since it
 * keeps the catalogue, stage and start board that the questions and a later switch to the own
 * search rely on. ask() waits for its answer, while try_ask() puts a question once and polls for
 * it when called again with the same board.
 */
#include "web/page_hints.h"

#include <algorithm>
#include <span>
#include <type_traits>

namespace torikago::apps {
namespace {

// What the helpers are handed: the object's bytes, as the page copies them to a worker.
template <typename T>
std::span<const std::uint8_t> bytes_of(const T& t) {
  static_assert(std::is_trivially_copyable_v<T>);
  return {reinterpret_cast<const std::uint8_t*>(&t), sizeof t};
}

}  // namespace

void PageHints::start(const board::Catalogue& c, const board::Board& start) {
  catalogue_ = c;
  stage_ = start.men;
  start_ = start;
  if (own_) {
    own_->start(catalogue_, stage_, solver::HintService::Builder::kFirstQuestion,
                [this] { host_.keep_going(); });
  } else {
    host_.hints_start(bytes_of(catalogue_), bytes_of(start));
  }
}

solver::NextMove PageHints::ask(const board::Board& on) {
  const board::Board& b = question(on);
  if (!own_) {
    // A question try_ask() already put about this same board is only awaited, not put twice.
    if (!posed(b)) host_.hints_pose(bytes_of(b), first_move(b));
    posed_ = false;
    if (const auto answer = taken(host_.hints_await())) return *answer;
  }
  own_->forget();  // the caller keeps the answer until the board changes
  return own_->ask(b);
}

std::optional<solver::NextMove> PageHints::try_ask(const board::Board& on) {
  const board::Board& b = question(on);
  if (own_) return ask(b);
  if (!posed(b)) {
    host_.hints_pose(bytes_of(b), first_move(b));
    posed_ = true;
    const auto bytes = bytes_of(b);
    posed_board_.assign(bytes.begin(), bytes.end());
  }
  std::array<int, 3> got{};
  if (!host_.hints_answer_in(got)) return std::nullopt;
  posed_ = false;
  if (const auto answer = taken(got)) return answer;
  // taken() has set own_ by now, so ask() searches here and does not wait on the helpers.
  return ask(b);
}

void PageHints::expect(const board::Board& b, int direction) {
  if (!own_) host_.hints_expect(bytes_of(question(b)), direction);
}

void PageHints::leave() {
  posed_ = false;
  if (own_) {
    own_->leave();
  } else {
    host_.hints_leave();
  }
}

bool PageHints::posed(const board::Board& b) const {
  const auto bytes = bytes_of(b);
  return posed_ && std::equal(bytes.begin(), bytes.end(), posed_board_.begin(), posed_board_.end());
}

std::optional<solver::NextMove> PageHints::taken(const std::array<int, 3>& got) {
  // A negative first number means no answer; {1, 2, 15} becomes solvable, direction 2, fewest 15.
  if (got[0] >= 0) return solver::NextMove{got[0] == 1, got[1], got[2]};
  host_.note("The hints' helpers could not be loaded: the page searches itself.");
  own_ = std::make_unique<solver::HintService>();
  own_->start(catalogue_, stage_, solver::HintService::Builder::kFirstQuestion,
              [this] { host_.keep_going(); });
  return std::nullopt;
}

}  // namespace torikago::apps
