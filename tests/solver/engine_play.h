#pragma once
// The real board engine driven the way the play loop drives it, for checking the solver.

#include <cstring>
#include <vector>

#include "board/board_view.h"
#include "board/rules.h"
#include "solver/compact_stage.h"

namespace torikago::solver::testing {

// A catalogue whose stage 0 is the given map.
inline board::Catalogue one_map(const std::vector<const char*>& rows, int target = 20) {
  board::Catalogue c;
  int y = 0;
  for (const char* row : rows) board::data_sub(c, 0, y++, row);
  c.yoko[0] = static_cast<std::int16_t>(std::strlen(rows.front()));
  c.tate[0] = static_cast<std::int16_t>(y);
  c.mokuhyo[0] = static_cast<std::int16_t>(target);
  return c;
}

struct EnginePlay {
  const board::Catalogue& c;
  board::Board b;
  board::NullView view;

  explicit EnginePlay(const board::Catalogue& catalogue) : c(catalogue) { board::hokosettei(b); }

  void start(int stage) {
    b.men = static_cast<std::int16_t>(stage);
    board::syoki(b, c, view);
    b.st = 1;
  }
  // Whether the play loop ignores this direction: the move in effect goes that way already.
  bool skipped(int d) const { return b.st > 1 && d == b.te[b.st - 1]; }
  // A direction key the play loop accepts: the move and its verdict; st moves on unless
  // the stage is solved.
  int move(int d) {
    board::ugokasu(b, c, d, view);
    const int verdict = board::hantei(b, c);
    if (verdict == 0) ++b.st;
    return verdict;
  }
  // The position in effect, in the solver's terms.
  Position position(const CompactStage& s) const {
    Position p;
    for (int k = 0; k < b.tama; ++k) {
      const int i = s.index[b.bx[k][b.st - 1]][b.by[k][b.st - 1]];
      if (i < 0) return Position{~0ull, ~0ull, ~0ull};  // a piece on a wall: never equal
      const std::uint64_t cell = std::uint64_t{1} << i;
      if (k < 2)
        p.persons |= cell;
      else if (b.fg[k] == board::kFree)
        p.birds |= cell;
      else
        p.caught |= cell;
    }
    return p;
  }
};

}  // namespace torikago::solver::testing
