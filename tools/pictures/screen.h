#pragma once
// A 640 x 400 screen of colour numbers that draws the way the game's display device does,
// so the review boards and the menu corner look as they will in play.

#include <array>
#include <cstdint>

#include "art.h"

namespace torikago::pictures {

struct Screen {
  static constexpr int kW = 640;
  static constexpr int kH = 400;
  std::array<std::uint8_t, kW * kH> px{};

  std::uint8_t at(int x, int y) const { return px[static_cast<size_t>(y * kW + x)]; }
  void set(int x, int y, int c);             // clipped
  void put(const Picture& p, int x, int y);  // copy mode, clipped
  void line(int x0, int y0, int x1, int y1, int c);
  void floodfill(int x, int y, int border, int c);
  void bar(int x0, int y0, int x1, int y1, int c);
};

}  // namespace torikago::pictures
