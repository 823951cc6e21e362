#pragma once
// The board engine's view on the real screen: cells, pieces and slides through the
// drawing layer, texts on the console.

#include "board/board_view.h"
#include "draw/display_device.h"
#include "draw/pictures.h"

namespace torikago::game {

class BoardPresenter final : public board::BoardView {
 public:
  BoardPresenter(draw::DisplayDevice& device, const draw::Pictures& pictures)
      : device_(device), pictures_(pictures) {}

  void banlocate(int x, int y, int ch) override;
  void bbanlocate(int x, int y, int ch, int hoko) override;
  void animate(board::Movers& movers, int tama, int direction) override;
  void print_at(int column, int row, const char* text) override;

 private:
  draw::DisplayDevice& device_;
  const draw::Pictures& pictures_;
};

}  // namespace torikago::game
