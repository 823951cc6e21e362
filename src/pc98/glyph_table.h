#pragma once
// The generated glyph table: two sorted runs of code points, one per cell width, each with
// its bitmaps in the same order (16 rows, bit 7 leftmost).

#include <cstddef>
#include <cstdint>

namespace torikago::pc98::glyph_table {

inline constexpr int kRows = 16;
inline constexpr int kHalfBytes = kRows;      // 8 x 16
inline constexpr int kFullBytes = 2 * kRows;  // 16 x 16

extern const std::size_t kHalfCount;
extern const char32_t kHalfCodes[];
extern const std::uint8_t kHalfRows[][kHalfBytes];

extern const std::size_t kFullCount;
extern const char32_t kFullCodes[];
extern const std::uint8_t kFullRows[][kFullBytes];

}  // namespace torikago::pc98::glyph_table
