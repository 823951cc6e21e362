#pragma once
// The one narrow way out of the board engine: every drawing request, the hand-over of
// the movers to the animation, and the help column. The engine speaks only in cells and
// stages; the view turns them into pixels and screen rows. The game wires it to the
// presentation, tests to a recorder, and the solver to nothing.

#include "board/board.h"

namespace torikago::board {

class BoardView {
 public:
  virtual ~BoardView() = default;
  // Draws cell (x, y) for a map character, or a wall with a visible right edge for ']'.
  virtual void banlocate(int x, int y, int ch) = 0;
  // Draws the piece of kind ch standing in cell (x, y), facing direction hoko.
  virtual void bbanlocate(int x, int y, int ch, int hoko) = 0;
  // Shows the slide of the movers from their cells to their destinations; returns when
  // every mover has arrived.
  virtual void animate(const Movers& movers, int tama, int direction) = 0;
  // Shows the help column beside the board of stage men.
  virtual void help_column(int men) = 0;
};

// Sees nothing: for the solver and for replays that need no screen.
class NullView final : public BoardView {
 public:
  void banlocate(int, int, int) override {}
  void bbanlocate(int, int, int, int) override {}
  void animate(const Movers&, int, int) override {}
  void help_column(int) override {}
};

}  // namespace torikago::board
