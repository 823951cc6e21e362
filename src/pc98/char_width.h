#pragma once
// The text plane's one rule for how wide a character is: ASCII and half-width katakana
// take one column (an 8 x 16 glyph), every other character two (16 x 16). The text plane,
// the glyph lookup and the glyph table's generator all ask here.

namespace torikago::pc98 {

constexpr int text_columns(char32_t ch) {
  return ch < 0x80 || (ch >= 0xFF61 && ch <= 0xFF9F) ? 1 : 2;
}

}  // namespace torikago::pc98
