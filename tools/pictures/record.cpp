#include "record.h"

namespace torikago::pictures {

void append_record(const Picture& p, std::vector<std::uint8_t>& out) {
  const auto word = [&](int v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
  };
  word(p.w - 1);
  word(p.h - 1);
  const int row_bytes = (p.w + 7) / 8;
  for (int y = 0; y < p.h; ++y) {
    for (int bit = 3; bit >= 0; --bit) {
      for (int b = 0; b < row_bytes; ++b) {
        std::uint8_t byte = 0;
        for (int i = 0; i < 8; ++i) {
          const int x = b * 8 + i;
          if (x < p.w && ((p.at(x, y) >> bit) & 1)) byte |= static_cast<std::uint8_t>(0x80 >> i);
        }
        out.push_back(byte);
      }
    }
  }
  word(0);  // spare
}

size_t read_record(const std::vector<std::uint8_t>& file, size_t at, Picture& p) {
  p.w = (file[at] | file[at + 1] << 8) + 1;
  p.h = (file[at + 2] | file[at + 3] << 8) + 1;
  const int row_bytes = (p.w + 7) / 8;
  p.pixels.assign(static_cast<size_t>(p.w * p.h), 0);
  size_t pos = at + 4;
  for (int y = 0; y < p.h; ++y) {
    for (int bit = 3; bit >= 0; --bit) {
      for (int x = 0; x < p.w; ++x)
        if ((file[pos + static_cast<size_t>(x / 8)] << (x % 8)) & 0x80)
          p.pixels[static_cast<size_t>(y * p.w + x)] |= static_cast<std::uint8_t>(1 << bit);
      pos += static_cast<size_t>(row_bytes);
    }
  }
  return pos + 2;
}

}  // namespace torikago::pictures
