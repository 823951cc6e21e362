#pragma once
// The board engine's view wired to the drawing routines, as the game wires it.

#include "board/board_view.h"
#include "draw/cells.h"
#include "draw/move_animation.h"

namespace torikago::draw::testing {

class ScreenView final : public board::BoardView {
 public:
  ScreenView(DisplayDevice& d, const Pictures& p) : d_(d), p_(p) {}
  void banlocate(int x, int y, int ch) override { draw::banlocate(d_, p_, x, y, ch); }
  void bbanlocate(int x, int y, int ch, int hoko) override {
    draw::bbanlocate(d_, p_, x * kCell, y * kCell, ch, hoko);
  }
  void animate(const board::Movers& movers, int tama, int direction) override {
    animate_movers(d_, p_, movers, tama, direction);
  }
  void help_column(int) override {}  // the help texts are the game's

 private:
  DisplayDevice& d_;
  const Pictures& p_;
};

}  // namespace torikago::draw::testing
