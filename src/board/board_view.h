#pragma once
// The one narrow way out of the board engine: every drawing request, the hand-over of
// the movers to the animation, and the help texts. The game wires it to the
// presentation, tests to a recorder, and the solver to nothing.

#include "board/board.h"

namespace torikago::board {

class BoardView {
 public:
  virtual ~BoardView() = default;
  // Draws cell (x, y) for a map character, or a wall with a visible right edge for ']'.
  virtual void banlocate(int x, int y, int ch) = 0;
  // Draws a piece at pixel position (x, y) of its square, facing direction hoko.
  virtual void bbanlocate(int x, int y, int ch, int hoko) = 0;
  // Shows the slide of the movers; returns when every mover has arrived.
  virtual void animate(Movers& movers, int tama, int direction) = 0;
  // Prints a UTF-8 text at text-plane column and row.
  virtual void print_at(int column, int row, const char* text) = 0;
};

// Sees nothing: for the solver and for replays that need no screen.
class NullView final : public BoardView {
 public:
  void banlocate(int, int, int) override {}
  void bbanlocate(int, int, int, int) override {}
  void animate(Movers&, int, int) override {}
  void print_at(int, int, const char*) override {}
};

}  // namespace torikago::board
