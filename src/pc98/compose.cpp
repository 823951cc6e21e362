#include <array>

#include "pc98/font.h"
#include "pc98/machine.h"

namespace torikago::pc98 {

namespace {

constexpr std::uint32_t kTextColour = 0xFFFFFF;

void draw_glyph(std::uint32_t* rgb, int x0, int y0, const Glyph& g) {
  if (g.rows == nullptr) return;
  const int bytes = g.width / 8;
  for (int y = 0; y < kCellHeight; ++y) {
    std::uint32_t* line = rgb + (y0 + y) * kScreenWidth;
    for (int x = 0; x < g.width && x0 + x < kScreenWidth; ++x) {
      const std::uint8_t bits = g.rows[y * bytes + x / 8];
      if (bits & (0x80 >> (x % 8))) line[x0 + x] = kTextColour;
    }
  }
}

}  // namespace

void Machine::compose(std::uint32_t* rgb) const {
  std::array<std::uint32_t, 16> colours;
  for (int c = 0; c < 16; ++c) colours[c] = palette_rgb(c);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) rgb[y * kScreenWidth + x] = colours[vram.px[y][x] & 15];
  }
  // Only the set pixels of a glyph are drawn: the graphics show through the rest.
  for (int r = 0; r < kTextRows; ++r) {
    for (int c = 0; c < kTextColumns; ++c) {
      const TextPlane::Cell& cell = text.cell(r, c);
      if (cell.continuation || cell.ch == U' ') continue;
      draw_glyph(rgb, c * kCellWidth, r * kCellHeight, find_glyph(cell.ch));
    }
  }
}

}  // namespace torikago::pc98
