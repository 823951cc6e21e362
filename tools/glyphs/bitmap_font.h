#pragma once
// A fixed-cell bitmap font read through FreeType, its glyphs keyed by the font's own
// encoding (for the JIS fonts: the JIS code itself).

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace torikago::glyphs {

class BitmapFont {
 public:
  // Opens the font and checks that its charset registry starts with registry and that its
  // cells are cell_width x 16. Throws std::runtime_error naming the file otherwise.
  BitmapFont(const std::string& path, const std::string& registry, int cell_width);
  ~BitmapFont();
  BitmapFont(const BitmapFont&) = delete;
  BitmapFont& operator=(const BitmapFont&) = delete;

  // Every code the font encodes with its cell: 16 rows of cell_width / 8 bytes, bit 7
  // leftmost, the glyph placed on the font's baseline.
  void for_each(const std::function<void(unsigned code, const std::vector<std::uint8_t>&)>& fn);

 private:
  std::vector<std::uint8_t> render(FT_UInt index);

  std::string path_;
  int cell_width_;
  int ascent_ = 0;
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

}  // namespace torikago::glyphs
