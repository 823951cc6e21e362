#include "game/board_presenter.h"

#include "draw/cells.h"
#include "draw/move_animation.h"
#include "game/print_at.h"

namespace torikago::game {

void BoardPresenter::banlocate(int x, int y, int ch) {
  draw::banlocate(device_, pictures_, x, y, ch);
}

void BoardPresenter::bbanlocate(int x, int y, int ch, int hoko) {
  draw::bbanlocate(device_, pictures_, x, y, ch, hoko);
}

void BoardPresenter::animate(board::Movers& movers, int tama, int direction) {
  draw::animate_movers(device_, pictures_, movers, tama, direction);
}

void BoardPresenter::print_at(int column, int row, const char* text) {
  game::print_at(device_.machine(), column, row, text);
}

}  // namespace torikago::game
