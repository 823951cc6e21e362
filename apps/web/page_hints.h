#pragma once
// The page's hints, answered by its helpers (Web Workers running the page's own program
// at its entry points in apps/web/hints_helper.cpp), so that the page's one thread never
// searches: a search there would hold its frames and sound, and the slowest stage's
// table could not be built at all. Should the helpers fail, the program searches itself,
// as a host without helpers does.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "board/board.h"
#include "board/catalogue.h"
#include "host/web/web_host.h"
#include "solver/hint_service.h"
#include "solver/hints_elsewhere.h"

namespace torikago::apps {

class PageHints final : public solver::HintsElsewhere {
 public:
  explicit PageHints(host::WebHost& host) : host_(host) {}

  void start(const board::Catalogue& c, const board::Board& start) override;
  solver::NextMove ask(const board::Board& on) override;
  std::optional<solver::NextMove> try_ask(const board::Board& on) override;
  void expect(const board::Board& b, int direction) override;
  void leave() override;

 private:
  // The board a question is put about. Back at move 1 (B or R) the board is the stage's
  // start whatever moves it still keeps past it, and asked as that, the answer of the
  // helper that solved the start is taken at once.
  const board::Board& question(const board::Board& b) const { return b.st == 1 ? start_ : b; }
  // The move that led from the stage's start to b, when b is one move from it: that helper
  // looks at each first move too.
  static int first_move(const board::Board& b) { return b.st == 2 ? b.te[1] : 0; }

  // The question about b is put and its answer not taken yet.
  bool posed(const board::Board& b) const;
  // The helpers' answer; none when they could not answer: the page then searches itself
  // from now on.
  std::optional<solver::NextMove> taken(const std::array<int, 3>& got);

  host::WebHost& host_;
  board::Catalogue catalogue_;
  int stage_ = 0;
  board::Board start_{};
  std::unique_ptr<solver::HintService> own_;  // once the helpers have failed
  bool posed_ = false;                        // a question put without waiting, not answered
  std::vector<std::uint8_t> posed_board_;     // its board
};

}  // namespace torikago::apps
