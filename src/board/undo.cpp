#include "board/rules.h"

namespace torikago::board {

void back(Board& b, int z, BoardView& view) {
  // With no move in effect there is nothing to take back (also turns away back(0)).
  if (b.st == 1) return;
  // Lift every piece before putting any back, so a cell one piece leaves and another
  // takes ends up holding the one that takes it.
  for (int k = 0; k < b.tama; ++k) {
    const int x = b.bx[k][b.st - 1];
    const int y = b.by[k][b.st - 1];
    view.banlocate(x, y, ' ');
    b.jotai[x][y] = ' ';
    b.ban[x][y] = kEmptyCell;
  }
  b.st = static_cast<std::int16_t>(z);
  for (int k = 0; k < b.tama; ++k) {
    const int x = b.bx[k][b.st - 1];
    const int y = b.by[k][b.st - 1];
    b.ban[x][y] = static_cast<char>(k);
    if (k < 2) b.jotai[x][y] = '+';
    if (k >= 2 && b.koma[k] == '*') {
      // A bird caught by a move now taken back is free again; fg alone says which.
      if (b.fg[k] >= b.st) {
        b.jotai[x][y] = '*';
        b.fg[k] = kFree;
      } else {
        b.jotai[x][y] = '@';
      }
    }
    view.bbanlocate(x, y, b.jotai[x][y], b.te[b.st - 1]);
  }
}

}  // namespace torikago::board
