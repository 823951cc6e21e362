#include "pc98/font.h"

#include <algorithm>
#include <cstddef>

#include "pc98/char_width.h"
#include "pc98/glyph_table.h"

namespace torikago::pc98 {
namespace {

namespace table = glyph_table;

// A hollow rectangle of the full cell height, one column in from each side: a run of
// missing characters still shows one box per character, and it is taller than the font's
// own white square, so a missing character is never taken for one.
constexpr std::uint8_t kBox8[table::kHalfBytes] = {0x7E, 0x42, 0x42, 0x42, 0x42, 0x42, 0x42, 0x42,
                                                   0x42, 0x42, 0x42, 0x42, 0x42, 0x42, 0x42, 0x7E};
constexpr std::uint8_t kBox16[table::kFullBytes] = {
    0x7F, 0xFE, 0x40, 0x02, 0x40, 0x02, 0x40, 0x02, 0x40, 0x02, 0x40, 0x02, 0x40, 0x02, 0x40, 0x02,
    0x40, 0x02, 0x40, 0x02, 0x40, 0x02, 0x40, 0x02, 0x40, 0x02, 0x40, 0x02, 0x40, 0x02, 0x7F, 0xFE};

const std::uint8_t* find_in(const char32_t* codes, std::size_t count, char32_t ch,
                            const std::uint8_t* rows, std::size_t bytes) {
  const char32_t* end = codes + count;
  const char32_t* at = std::lower_bound(codes, end, ch);
  if (at == end || *at != ch) return nullptr;
  return rows + static_cast<std::size_t>(at - codes) * bytes;
}

}  // namespace

Glyph find_glyph(char32_t ch) {
  if (text_columns(ch) == 1) {
    const std::uint8_t* rows = find_in(table::kHalfCodes, table::kHalfCount, ch,
                                       &table::kHalfRows[0][0], table::kHalfBytes);
    return {8, rows ? rows : kBox8};
  }
  const std::uint8_t* rows =
      find_in(table::kFullCodes, table::kFullCount, ch, &table::kFullRows[0][0], table::kFullBytes);
  return {16, rows ? rows : kBox16};
}

}  // namespace torikago::pc98
