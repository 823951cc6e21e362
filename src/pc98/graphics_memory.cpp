/*
 * Turns a colour number into the 0xRRGGBB value it shows as, through a fixed table.
 */
#include "pc98/graphics_memory.h"

namespace torikago::pc98 {

namespace {

struct Levels {
  int r, g, b;
};

// The 16 colours as levels 0..15 per channel.
constexpr Levels kPalette[16] = {
    {0, 0, 0},   {0, 0, 12},   {0, 12, 0},  {0, 12, 12},  {12, 0, 0}, {12, 0, 12},
    {12, 12, 0}, {11, 11, 11}, {4, 4, 4},   {8, 8, 15},   {8, 15, 8}, {8, 15, 15},
    {15, 8, 8},  {15, 8, 15},  {15, 15, 8}, {15, 15, 15},
};

}  // namespace

std::uint32_t palette_rgb(int colour) {
  // The mask keeps the index inside the table: 17 reads as colour 1.
  const Levels& l = kPalette[colour & 15];
  // Level 15 becomes 255 and 12 becomes 204, so colour 1 is 0x0000CC.
  return static_cast<std::uint32_t>(l.r * 17) << 16 | static_cast<std::uint32_t>(l.g * 17) << 8 |
         static_cast<std::uint32_t>(l.b * 17);
}

}  // namespace torikago::pc98
