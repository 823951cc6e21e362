#pragma once
// A board and its catalogue driven the way the play loop drives them, for the rules'
// tests and the solver's.

#include <cstring>
#include <initializer_list>
#include <vector>

#include "board/recording_view.h"
#include "board/rules.h"

namespace torikago::board::testing {

// A catalogue whose stage 0 is the given map; for boards built to show one rule.
inline Catalogue custom_stage(const std::vector<const char*>& rows, int target = 20) {
  Catalogue c;
  int y = 0;
  for (const char* row : rows) data_sub(c, 0, y++, row);
  c.yoko[0] = static_cast<std::int16_t>(std::strlen(rows.front()));
  c.tate[0] = static_cast<std::int16_t>(y);
  c.mokuhyo[0] = static_cast<std::int16_t>(target);
  return c;
}

inline Catalogue builtin_stages() {
  Catalogue c;
  data_yomi(c);
  return c;
}

// The play loop's way of driving the engine, on any view: a recorder for the rules'
// tests, a view that draws nothing for the solver's.
template <class View>
struct BasicPlay {
  Catalogue c;
  Board b;
  View view;

  explicit BasicPlay(const Catalogue& catalogue = builtin_stages()) : c(catalogue) {
    hokosettei(b);
  }

  void start(int stage) {
    b.men = static_cast<std::int16_t>(stage);
    syoki(b, c, view);
    b.st = 1;
  }
  // One tilt as move st; st moves on as after a verdict of 0.
  void tilt(int direction) {
    ugokasu(b, c, direction, view);
    ++b.st;
  }
  void tilts(std::initializer_list<int> directions) {
    for (int d : directions) tilt(d);
  }
  // Whether the play loop ignores this direction: the move in effect goes that way already.
  bool skipped(int d) const { return b.st > 1 && d == b.te[b.st - 1]; }
  // A direction key the play loop accepts: the move and its verdict; st moves on unless
  // the stage is solved.
  int move(int d) {
    ugokasu(b, c, d, view);
    const int verdict = hantei(b, c);
    if (verdict == 0) ++b.st;
    return verdict;
  }
  // Where piece k stands in the position in effect.
  int x(int k) const { return b.bx[k][b.st - 1]; }
  int y(int k) const { return b.by[k][b.st - 1]; }
};

using Play = BasicPlay<RecordingView>;

}  // namespace torikago::board::testing
