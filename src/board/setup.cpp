#include "board/rules.h"

namespace torikago::board {

void hokosettei(Board& b) {
  b.vx[1] = -1;  // left
  b.vy[1] = 0;
  b.vx[2] = 0;  // up
  b.vy[2] = -1;
  b.vx[3] = 1;  // right
  b.vy[3] = 0;
  b.vx[4] = 0;  // down
  b.vy[4] = 1;
}

int syoki(Board& b, const Catalogue& c, BoardView& view) {
  // Only the new board's cells, its pieces at move 0 and te[0] are written; whatever an
  // earlier stage left beyond them is never read.
  const int width = c.yoko[b.men];
  const int height = c.tate[b.men];
  const auto& map = c.data[b.men];
  b.te[0] = 4;  // the start position faces down
  b.tama = 2;
  b.koma[0] = '+';
  b.koma[1] = '+';
  int p = 0;  // persons are numbered in reading order, birds from 2 on
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const char ch = map[y][x];
      b.jotai[x][y] = ch;
      if (ch == '#') b.ban[x][y] = kWallCell;
      if (ch == ' ') b.ban[x][y] = kEmptyCell;
      if (ch == '*') {
        const int k = b.tama;
        b.fg[k] = kFree;
        b.ban[x][y] = static_cast<char>(k);
        b.koma[k] = ch;
        b.bx[k][0] = static_cast<std::int16_t>(x);
        b.by[k][0] = static_cast<std::int16_t>(y);
        b.tama = static_cast<std::int16_t>(k + 1);
      }
      if (ch == '+') {
        b.ban[x][y] = static_cast<char>(p);
        b.bx[p][0] = static_cast<std::int16_t>(x);
        b.by[p][0] = static_cast<std::int16_t>(y);
        ++p;
      }
      view.banlocate(x, y, b.jotai[x][y]);
      // A wall shows its right edge where the map goes on with something else, and
      // always in the last column.
      if (ch == '#' && (x == width - 1 || map[y][x + 1] != '#')) view.banlocate(x, y, ']');
    }
  }
  view.help_column(b.men);
  return 1;
}

}  // namespace torikago::board
