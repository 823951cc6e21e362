// Clearing, bars and lines.

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "draw/display_device.h"
#include "draw/draw_cost.h"

namespace torikago::draw {

using pc98::kScreenHeight;
using pc98::kScreenWidth;

void DisplayDevice::cleardevice() {
  std::memset(m_.vram.px, 0, sizeof m_.vram.px);
  pen_x_ = 0;
  pen_y_ = 0;
  // No box is passed, so the whole screen is marked changed.
  spend(cost::area(long{kScreenWidth} * kScreenHeight));
}

void DisplayDevice::bar(int left, int top, int right, int bottom) {
  // Whatever lies off the screen is skipped; the rest is filled.
  const int l = std::max(left, 0);
  const int t = std::max(top, 0);
  const int r = std::min(right, kScreenWidth - 1);
  const int b = std::min(bottom, kScreenHeight - 1);
  long pixels = 0;
  if (l <= r && t <= b) {
    const auto c = static_cast<std::uint8_t>(fill_colour());
    for (int y = t; y <= b; ++y) std::memset(&m_.vram.px[y][l], c, static_cast<size_t>(r - l + 1));
    pixels = long{r - l + 1} * (b - t + 1);
  }
  // The box ends one past the last filled column and row: bar(-5, 0, 9, 9) fills 10 x 10 pixels
  // and passes {0, 0, 10, 10}.
  spend(cost::area(pixels), {l, t, r + 1, b + 1});
}

void DisplayDevice::lineto(int x, int y) {
  // Bresenham from the pen to (x, y), both ends drawn; pixels off the screen are skipped.
  int cx = pen_x_;
  int cy = pen_y_;
  const int dx = std::abs(x - cx);
  const int dy = -std::abs(y - cy);
  const int sx = cx < x ? 1 : -1;
  const int sy = cy < y ? 1 : -1;
  int err = dx + dy;
  long pixels = 0;
  const auto c = static_cast<std::uint8_t>(color_);
  for (;;) {
    if (cx >= 0 && cx < kScreenWidth && cy >= 0 && cy < kScreenHeight) {
      m_.vram.px[cy][cx] = c;
      ++pixels;
    }
    // Tested after plotting, so a line to the pen's own position still draws one pixel.
    if (cx == x && cy == y) break;
    // Both tests must see the same e2, because err changes in between; when both hold, the step is
    // diagonal. From (0, 0) to (3, 1), err starts at 2 and the pixels are (0, 0), (1, 0), (2, 1),
    // (3, 1).
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      cx += sx;
    }
    if (e2 <= dx) {
      err += dx;
      cy += sy;
    }
  }
  // Built before the pen moves, because it needs the line's start.
  const pc98::ScreenBox drawn{std::min(pen_x_, x), std::min(pen_y_, y), std::max(pen_x_, x) + 1,
                              std::max(pen_y_, y) + 1};
  pen_x_ = x;
  pen_y_ = y;
  spend(cost::area(pixels), drawn);
}

}  // namespace torikago::draw
