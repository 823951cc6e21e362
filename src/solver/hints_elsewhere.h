#pragma once
// Hints answered beside the game rather than on its thread: where the game's thread is
// the only one its program has (the page), a search there would stop its frames and its
// sound, and a table could not be built at all. A host's helpers (the page's Web
// Workers) answer instead, each with a HintService of its own.

#include <optional>

#include "board/board.h"
#include "board/catalogue.h"
#include "solver/next_move.h"

namespace torikago::solver {

class HintsElsewhere {
 public:
  virtual ~HintsElsewhere() = default;
  // The stage of `start` is being played (the board as it stands at its start): its hints
  // start being built elsewhere; another stage's go.
  virtual void start(const board::Catalogue& c, const board::Board& start) = 0;
  // The next move from the position on b. The game's outputs go on while it is awaited.
  virtual NextMove ask(const board::Board& b) = 0;
  // The same if the helpers have it now; otherwise nothing, the question put to them (once
  // for the same board) and nothing waited for: the program then tells when their answer is
  // in (game::Surroundings::take_answer_in), and `ask` or this takes it. Helpers that cannot
  // answer later answer now.
  virtual std::optional<NextMove> try_ask(const board::Board& b) { return ask(b); }
  // A move in `direction` from the position on b begins: its slide takes a while, in which
  // the helpers may start on the question that follows it. Nothing awaits an answer.
  virtual void expect(const board::Board& /*b*/, int /*direction*/) {}
  // The stage is left: whatever was built for it stops and goes at once.
  virtual void leave() = 0;
};

}  // namespace torikago::solver
