#include "board/rules.h"

namespace torikago::board {
namespace {

// Slides the free piece at (x, y), if any, as far as it goes in direction i.
void slide(Board& b, int x, int y, int i, Movers& movers, BoardView& view) {
  const int k = b.ban[x][y];
  // Walls, empty cells and caught birds stay; a caught bird stops pieces like a wall.
  if (k < 0 || k >= kPieces || b.jotai[x][y] == '@') return;
  // Every free piece met turns to face the move, whether it can slide or not.
  view.bbanlocate(x, y, b.jotai[x][y], i);
  const int dx = b.vx[i];
  const int dy = b.vy[i];
  if (b.jotai[x + dx][y + dy] != ' ') return;
  const char ch = b.jotai[x][y];
  const int slot = movers.ugo;
  movers.ugoc[slot] = ch;
  movers.ugox1[slot] = static_cast<std::int16_t>(x);
  movers.ugoy1[slot] = static_cast<std::int16_t>(y);
  movers.ugohox[slot] = static_cast<std::int16_t>(dx);
  movers.ugohoy[slot] = static_cast<std::int16_t>(dy);
  b.jotai[x][y] = ' ';
  b.ban[x][y] = kEmptyCell;
  int tx = x + dx;
  int ty = y + dy;
  while (b.jotai[tx + dx][ty + dy] == ' ') {
    tx += dx;
    ty += dy;
  }
  b.jotai[tx][ty] = ch;
  b.ban[tx][ty] = static_cast<char>(k);
  b.bx[k][b.st] = static_cast<std::int16_t>(tx);
  b.by[k][b.st] = static_cast<std::int16_t>(ty);
  movers.ugox2[slot] = static_cast<std::int16_t>(tx);
  movers.ugoy2[slot] = static_cast<std::int16_t>(ty);
  movers.ugo = static_cast<std::int16_t>(slot + 1);
}

// A bird of a filled span is caught by the current move and drawn caught.
void catch_bird(Board& b, int x, int y, BoardView& view) {
  b.jotai[x][y] = '@';
  b.fg[static_cast<int>(b.ban[x][y])] = b.st;
  view.banlocate(x, y, '@');
}

// One line of the board through both persons: a column (down the board) or a row
// (across it), with the facings the two persons take after a catch there.
struct Line {
  bool column;
  int first_facing;  // the upper or left person faces along the line
  int last_facing;   // the other one faces back
};
constexpr Line kColumn{true, 4, 2};
constexpr Line kRow{false, 3, 1};

// Persons in one line with only free birds between them catch those birds.
void catch_in_line(Board& b, const Line& line, BoardView& view) {
  const int st = b.st;
  // `along` is the coordinate that changes along the line, `across` the one it keeps.
  const auto& along = line.column ? b.by : b.bx;
  const auto& across = line.column ? b.bx : b.by;
  if (across[0][st] != across[1][st]) return;
  const int a1 = along[0][st] < along[1][st] ? along[0][st] : along[1][st];
  const int a2 = along[0][st] < along[1][st] ? along[1][st] : along[0][st];
  if (a2 - a1 <= 1) return;  // side by side: nothing between to catch
  const int fixed = across[0][st];
  auto x_of = [&](int a) { return line.column ? fixed : a; };
  auto y_of = [&](int a) { return line.column ? a : fixed; };
  for (int a = a1 + 1; a < a2; ++a) {
    if (b.jotai[x_of(a)][y_of(a)] != '*') return;
  }
  view.bbanlocate(x_of(a1), y_of(a1), '+', line.first_facing);
  for (int a = a1 + 1; a < a2; ++a) catch_bird(b, x_of(a), y_of(a), view);
  view.bbanlocate(x_of(a2), y_of(a2), '+', line.last_facing);
}

}  // namespace

void ugokasu(Board& b, const Catalogue& c, int i, BoardView& view) {
  const int st = b.st;
  b.te[st] = static_cast<char>(i);
  // Every piece, caught birds included, starts this move where the last one left it.
  for (int k = 0; k < b.tama; ++k) {
    b.bx[k][st] = b.bx[k][st - 1];
    b.by[k][st] = b.by[k][st - 1];
  }
  const int width = c.yoko[b.men];
  const int height = c.tate[b.men];
  // Lines run across the move and are taken from the wall the pieces move towards, so a
  // piece only ever slides into lines already finished and meets its blockers settled.
  const bool across = i % 2 == 1;  // left or right: the lines are columns
  const int haba = across ? height : width;
  const int fukasa = across ? width : height;
  const int along = i % 4 + 1;  // the next direction in the cycle left, up, right, down
  int x = (i == 3 || i == 4) ? width - 2 : 1;
  int y = (i == 1 || i == 4) ? height - 2 : 1;
  Movers movers;
  for (int m = 1; m <= fukasa - 2; ++m) {
    for (int n = 1; n <= haba - 2; ++n) {
      slide(b, x, y, i, movers, view);
      x += b.vx[along];
      y += b.vy[along];
    }
    x -= b.vx[along] * (haba - 2) + b.vx[i];
    y -= b.vy[along] * (haba - 2) + b.vy[i];
  }
  view.animate(movers, b.tama, i);
  // Tested on the whole new position, column before row; at most one of them catches.
  catch_in_line(b, kColumn, view);
  catch_in_line(b, kRow, view);
}

}  // namespace torikago::board
