/*
 * Turns the bytes of a picture file into colour numbers that tests can inspect. The bytes come
 * from read_bytes, file_order gives the offset where each named record starts, and decode unpacks
 * the record there into a Decoded. Stray bits and non-zero spare bytes are kept as flags, so a
 * test can judge them apart from the pixels.
 */
#pragma once
// Reads picture records the way the game's putimage does, for checking what the generator
// wrote: the layout of the picture file and the planar encoding.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace torikago::pictures_test {

enum class Kind { kPiece, kWall, kMenu };

struct Entry {
  const char* name;
  Kind kind;
  size_t offset;
};

// The picture file's order and offsets, as the loader reads them.
inline const std::vector<Entry>& file_order() {
  static const std::vector<Entry> order = {
      {"arrow3", Kind::kPiece, 0},      {"arrow4", Kind::kPiece, 470},
      {"arrow7", Kind::kPiece, 940},    {"arrow8", Kind::kPiece, 1410},
      {"arrow9", Kind::kPiece, 1880},   {"arrow5", Kind::kWall, 2350},
      {"arrow6", Kind::kWall, 2836},    {"arrow2", Kind::kPiece, 3322},
      {"arrow10", Kind::kPiece, 3792},  {"arrow11", Kind::kPiece, 4262},
      {"arrow12", Kind::kPiece, 4732},  {"arrow13", Kind::kPiece, 5202},
      {"arrow14", Kind::kPiece, 5672},  {"arrow15", Kind::kPiece, 6142},
      {"arrow16", Kind::kPiece, 6612},  {"arrow17", Kind::kPiece, 7082},
      {"arrow18", Kind::kPiece, 7552},  {"arrow19", Kind::kPiece, 8022},
      {"arrow20", Kind::kPiece, 8492},  {"arrow21", Kind::kMenu, 8962},
      {"arrow22", Kind::kPiece, 10824},
  };
  return order;
}

struct Decoded {
  int w = 0;
  int h = 0;
  std::vector<int> px;  // colour numbers, row by row
  bool bits_past_width_clear = true;
  bool spare_clear = true;
  size_t bytes = 0;  // length of the record

  // No bounds check: x equal to w would read the next row's first pixel.
  int at(int x, int y) const { return px[static_cast<size_t>(y * w + x)]; }
  int lit() const {
    int n = 0;
    for (int c : px) n += c != 0;
    return n;
  }
};

// Bytes are read through f.at, so a record cut short throws std::out_of_range.
inline Decoded decode(const std::vector<std::uint8_t>& f, size_t at) {
  Decoded d;
  // The header holds each size less one, low byte first: 0x1C, 0 gives 29.
  d.w = (f.at(at) | f.at(at + 1) << 8) + 1;
  d.h = (f.at(at + 2) | f.at(at + 3) << 8) + 1;
  const int row_bytes = (d.w + 7) / 8;
  d.px.assign(static_cast<size_t>(d.w * d.h), 0);
  size_t pos = at + 4;
  for (int y = 0; y < d.h; ++y) {
    // Each row holds its four planes in turn, bit 3 first; a pixel set in planes 3 and 1 gets
    // colour 10.
    for (int bit = 3; bit >= 0; --bit) {
      for (int b = 0; b < row_bytes; ++b) {
        const std::uint8_t byte = f.at(pos++);
        for (int i = 0; i < 8; ++i) {
          if (!((byte << i) & 0x80)) continue;
          const int x = b * 8 + i;
          if (x >= d.w)
            d.bits_past_width_clear = false;
          else
            d.px[static_cast<size_t>(y * d.w + x)] |= 1 << bit;
        }
      }
    }
  }
  d.spare_clear = f.at(pos) == 0 && f.at(pos + 1) == 0;
  // For 29 x 29: 4 + 29 * 4 planes * 4 bytes + 2 = 470.
  d.bytes = pos + 2 - at;
  return d;
}

inline std::vector<std::uint8_t> read_bytes(const std::string& file) {
  // A file that cannot be opened gives an empty vector.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace torikago::pictures_test
