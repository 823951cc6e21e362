#pragma once
// The board engine's view wired to the drawing routines, as the game wires it.

#include "board/board_view.h"
#include "draw/cells.h"
#include "draw/move_animation.h"
#include "draw/text_output.h"

namespace torikago::draw::testing {

class ScreenView final : public board::BoardView {
 public:
  ScreenView(DisplayDevice& d, const Pictures& p) : d_(d), p_(p) {}
  void banlocate(int x, int y, int ch) override { draw::banlocate(d_, p_, x, y, ch); }
  void bbanlocate(int x, int y, int ch, int hoko) override {
    draw::bbanlocate(d_, p_, x, y, ch, hoko);
  }
  void animate(board::Movers& movers, int tama, int direction) override {
    animate_movers(d_, p_, movers, tama, direction);
  }
  void print_at(int column, int row, const char* text) override {
    locate(d_.machine(), column, row);
    d_.machine().printf("%s", text);
  }

 private:
  DisplayDevice& d_;
  const Pictures& p_;
};

}  // namespace torikago::draw::testing
