#pragma once
// 640 x 400 pixels of 4-bit colour numbers, and the 16-colour palette they show as.

#include <array>
#include <cstdint>

namespace torikago::pc98 {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 400;

struct GraphicsMemory {
  std::uint8_t px[kScreenHeight][kScreenWidth] = {};  // [y][x], colour 0..15
};

// 0xRRGGBB of each colour number; levels 0..15 are shown as level x 17.
std::uint32_t palette_rgb(int colour);

}  // namespace torikago::pc98
