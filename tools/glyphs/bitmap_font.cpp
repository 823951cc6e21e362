/*
 * Opens a bitmap font through FreeType, refuses it unless its charset and cell size are the ones
 * asked for, and hands out its characters as packed one-bit cells 16 rows high. The constructor
 * selects the charmap and size that the later glyph walk and rendering rely on. Failures are
 * thrown as std::runtime_error with the font's path in front.
 */
#include "bitmap_font.h"

#include FT_BDF_H

#include <strings.h>

#include <stdexcept>

namespace torikago::glyphs {

namespace {
constexpr int kCellHeight = 16;
}

BitmapFont::BitmapFont(const std::string& path, const std::string& registry, int cell_width)
    : path_(path), cell_width_(cell_width) {
  // A constructor that throws never gets its destructor run, so the handles opened so far are
  // released here, the face before its library.
  auto fail = [&](const std::string& why) {
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
    throw std::runtime_error(path + ": " + why);
  };
  if (FT_Init_FreeType(&library_) != 0) fail("FreeType does not start");
  if (FT_New_Face(library_, path.c_str(), 0, &face_) != 0) fail("not a font FreeType can read");

  const char* font_registry = nullptr;
  const char* font_encoding = nullptr;
  // Only the first registry.size() characters are compared, ignoring case: "jisx0208" accepts
  // "JISX0208.1983".
  if (FT_Get_BDF_Charset_ID(face_, &font_encoding, &font_registry) != 0 || !font_registry ||
      strncasecmp(font_registry, registry.c_str(), registry.size()) != 0) {
    fail("charset is " + std::string(font_registry ? font_registry : "unknown") + ", not " +
         registry);
  }
  // A PCF face has one charmap: the font's own encoding.
  if (face_->num_charmaps < 1 || FT_Set_Charmap(face_, face_->charmaps[0]) != 0) {
    fail("has no charmap");
  }
  if (face_->num_fixed_sizes < 1 || FT_Select_Size(face_, 0) != 0) fail("has no bitmap size");
  // FreeType's metrics are in 1/64 pixel and the descender is negative below the baseline: 896 and
  // -128 give 14 + 2 = 16 rows.
  ascent_ = static_cast<int>(face_->size->metrics.ascender >> 6);
  const int descent = static_cast<int>(-face_->size->metrics.descender >> 6);
  if (ascent_ + descent != kCellHeight || face_->available_sizes[0].width != cell_width) {
    fail("cells are not " + std::to_string(cell_width) + " x 16");
  }
}

BitmapFont::~BitmapFont() {
  FT_Done_Face(face_);
  FT_Done_FreeType(library_);
}

void BitmapFont::for_each(
    const std::function<void(unsigned, const std::vector<std::uint8_t>&)>& fn) {
  FT_UInt index = 0;
  // Glyph index 0, not code 0, marks the end, so an empty charmap makes no calls.
  for (FT_ULong code = FT_Get_First_Char(face_, &index); index != 0;
       code = FT_Get_Next_Char(face_, code, &index)) {
    fn(static_cast<unsigned>(code), render(index));
  }
}

std::vector<std::uint8_t> BitmapFont::render(FT_UInt index) {
  if (FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) {
    throw std::runtime_error(path_ + ": glyph " + std::to_string(index) + " does not load");
  }
  const FT_GlyphSlot slot = face_->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  // A glyph without rows, such as a space, passes and yields a blank cell.
  if (bm.pixel_mode != FT_PIXEL_MODE_MONO && bm.rows != 0) {
    throw std::runtime_error(path_ + ": glyph " + std::to_string(index) + " is not monochrome");
  }
  const int bytes_per_row = cell_width_ / 8;
  std::vector<std::uint8_t> cell(static_cast<std::size_t>(bytes_per_row * kCellHeight), 0);
  // bitmap_top counts up from the baseline: with ascent 14 and bitmap_top 12, the ink starts at
  // row 2.
  const int top = ascent_ - slot->bitmap_top;
  for (int y = 0; y < static_cast<int>(bm.rows); ++y) {
    const std::uint8_t* src = bm.buffer + y * bm.pitch;
    for (int x = 0; x < static_cast<int>(bm.width); ++x) {
      if (!(src[x / 8] & (0x80 >> (x % 8)))) continue;
      const int cx = slot->bitmap_left + x, cy = top + y;
      // Ink outside the cell would be lost on screen: a font we cannot use as it is.
      if (cx < 0 || cx >= cell_width_ || cy < 0 || cy >= kCellHeight) {
        throw std::runtime_error(path_ + ": glyph " + std::to_string(index) +
                                 " draws outside its cell");
      }
      // The leftmost pixel is the high bit: cx 10 sets 0x20 in the row's second byte.
      cell[static_cast<std::size_t>(cy * bytes_per_row + cx / 8)] |=
          static_cast<std::uint8_t>(0x80 >> (cx % 8));
    }
  }
  return cell;
}

}  // namespace torikago::glyphs
