#pragma once
// Glyphs of the text plane: 8 x 16 for half-width characters, 16 x 16 for full-width.

#include <cstdint>

namespace torikago::pc98 {

struct Glyph {
  int width = 8;                       // 8 or 16 pixels
  const std::uint8_t* rows = nullptr;  // 16 rows, width / 8 bytes each, bit 7 leftmost
};

// The glyph of a character; a character without one gets a visible box.
Glyph find_glyph(char32_t ch);

}  // namespace torikago::pc98
