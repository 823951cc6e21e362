#include "screen.h"

#include <cstdlib>
#include <vector>

namespace torikago::pictures {

void Screen::set(int x, int y, int c) {
  if (x >= 0 && y >= 0 && x < kW && y < kH)
    px[static_cast<size_t>(y * kW + x)] = static_cast<std::uint8_t>(c);
}

void Screen::put(const Picture& p, int x, int y) {
  for (int py = 0; py < p.h; ++py)
    for (int pxl = 0; pxl < p.w; ++pxl) set(x + pxl, y + py, p.at(pxl, py));
}

void Screen::bar(int x0, int y0, int x1, int y1, int c) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) set(x, y, c);
}

void Screen::line(int x0, int y0, int x1, int y1, int c) {
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    set(x0, y0, c);
    if (x0 == x1 && y0 == y1) return;
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
}

void Screen::floodfill(int x, int y, int border, int c) {
  std::vector<std::pair<int, int>> todo{{x, y}};
  std::vector<bool> seen(px.size());
  while (!todo.empty()) {
    const auto [cx, cy] = todo.back();
    todo.pop_back();
    if (cx < 0 || cy < 0 || cx >= kW || cy >= kH) continue;
    const auto i = static_cast<size_t>(cy * kW + cx);
    if (seen[i] || px[i] == border) continue;
    seen[i] = true;
    px[i] = static_cast<std::uint8_t>(c);
    todo.insert(todo.end(), {{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}});
  }
}

}  // namespace torikago::pictures
