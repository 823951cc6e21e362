/*
 * Redraws one box of the screen into a full-frame buffer of 0xRRGGBB pixels, first the graphics
 * through the palette, then the text's set pixels in white over them. Pixels outside the box are
 * left as they were, so the buffer must still hold the earlier frame there.
 */
#include <algorithm>
#include <array>

#include "pc98/font.h"
#include "pc98/machine.h"

namespace torikago::pc98 {

namespace {

constexpr std::uint32_t kTextColour = 0xFFFFFF;

void draw_glyph(std::uint32_t* rgb, int x0, int y0, const Glyph& g, const ScreenBox& box) {
  if (g.rows == nullptr) return;
  const int bytes = g.width / 8;
  // Clips the glyph to the box in its own coordinates: at y0 = 16 with box.top = 20, drawing
  // starts at glyph row 4.
  const int y_from = std::max(0, box.top - y0);
  const int y_to = std::min(kCellHeight, box.bottom - y0);
  const int x_from = std::max(0, box.left - x0);
  const int x_to = std::min(g.width, box.right - x0);
  for (int y = y_from; y < y_to; ++y) {
    std::uint32_t* line = rgb + (y0 + y) * kScreenWidth;
    for (int x = x_from; x < x_to; ++x) {
      const std::uint8_t bits = g.rows[y * bytes + x / 8];
      // Bit 7 is leftmost, so x = 9 tests 0x40 in the row's second byte.
      if (bits & (0x80 >> (x % 8))) line[x0 + x] = kTextColour;
    }
  }
}

}  // namespace

void Machine::compose(std::uint32_t* rgb, const ScreenBox& area) const {
  const ScreenBox box = area.on_screen();
  if (box.empty()) return;
  std::array<std::uint32_t, 16> colours;
  for (int c = 0; c < 16; ++c) colours[c] = palette_rgb(c);
  for (int y = box.top; y < box.bottom; ++y) {
    std::uint32_t* line = rgb + y * kScreenWidth;
    for (int x = box.left; x < box.right; ++x) line[x] = colours[vram.px[y][x] & 15];
  }
  // Only the set pixels of a glyph are drawn: the graphics show through the rest. A
  // full-width glyph starting left of the box may reach into it.
  const int first_row = box.top / kCellHeight;
  // The box's bottom is exclusive: 32 ends in row 1, and without the - 1 row 2 would be visited
  // too.
  const int last_row = (box.bottom - 1) / kCellHeight;
  const int first_column = std::max(0, box.left / kCellWidth - 1);
  const int last_column = (box.right - 1) / kCellWidth;
  for (int r = first_row; r <= last_row; ++r) {
    for (int c = first_column; c <= last_column; ++c) {
      const TextPlane::Cell& cell = text.cell(r, c);
      if (cell.continuation || cell.ch == U' ') continue;
      draw_glyph(rgb, c * kCellWidth, r * kCellHeight, find_glyph(cell.ch), box);
    }
  }
}

}  // namespace torikago::pc98
