#pragma once
// The picture format of getimage and putimage: w - 1 and h - 1 as little-endian 16-bit
// numbers, then per pixel row four plane rows (colour bits 3, 2, 1, 0) of ceil(w / 8)
// bytes each, bit 7 leftmost. A record keeps two spare bytes after the rows.

#include <cstdint>

namespace torikago::draw {

inline constexpr int kPictureHeader = 4;
inline constexpr int kPictureSpare = 2;

inline int picture_width(const std::uint8_t* pic) {
  return (pic[0] | pic[1] << 8) + 1;
}
inline int picture_height(const std::uint8_t* pic) {
  return (pic[2] | pic[3] << 8) + 1;
}

// Bytes of one plane row.
inline constexpr int plane_row_bytes(int w) {
  return (w + 7) / 8;
}

// Bytes of one pixel row: four plane rows.
inline constexpr int pixel_row_bytes(int w) {
  return 4 * plane_row_bytes(w);
}

// Header and rows of h pixel rows, without the spare bytes.
inline constexpr long picture_bytes(int w, int h) {
  return kPictureHeader + static_cast<long>(pixel_row_bytes(w)) * h;
}

// A whole record: 470 for 29 x 29, 486 for 30 x 30.
inline constexpr long record_bytes(int w, int h) {
  return picture_bytes(w, h) + kPictureSpare;
}

}  // namespace torikago::draw
