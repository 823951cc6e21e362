// getimage and putimage: rectangles to and from the picture format (draw/picture_format.h).

#include <algorithm>
#include <cstring>

#include "draw/display_device.h"
#include "draw/draw_cost.h"
#include "draw/picture_format.h"

namespace torikago::draw {

using pc98::kScreenHeight;
using pc98::kScreenWidth;

void DisplayDevice::getimage(int left, int top, int right, int bottom, std::uint8_t* buf) {
  const int w = right - left + 1;
  const int h = bottom - top + 1;
  if (w < 1 || h < 1) return;
  buf[0] = static_cast<std::uint8_t>((w - 1) & 0xFF);
  buf[1] = static_cast<std::uint8_t>((w - 1) >> 8);
  buf[2] = static_cast<std::uint8_t>((h - 1) & 0xFF);
  buf[3] = static_cast<std::uint8_t>((h - 1) >> 8);
  const int pb = plane_row_bytes(w);
  std::uint8_t* row = buf + kPictureHeader;
  for (int r = 0; r < h; ++r, row += 4 * pb) {
    std::memset(row, 0, static_cast<size_t>(4 * pb));  // bits past the width stay 0
    const int y = top + r;
    if (y < 0 || y >= kScreenHeight) continue;  // off the screen reads as black
    for (int i = 0; i < w; ++i) {
      const int x = left + i;
      if (x < 0 || x >= kScreenWidth) continue;
      const int c = m_.vram.px[y][x];
      const auto bit = static_cast<std::uint8_t>(0x80 >> (i & 7));
      for (int plane = 0; plane < 4; ++plane) {
        if (c & (8 >> plane)) row[plane * pb + i / 8] |= bit;
      }
    }
  }
  spend(cost::picture(record_bytes(w, h)), {});  // reading changes nothing
}

void DisplayDevice::putimage(int x, int y, const std::uint8_t* pic, int op) {
  const int w = picture_width(pic);
  const int h = picture_height(pic);
  // A picture that would cross the left, top or right edge is refused whole.
  if (x < 0 || y < 0 || x + w - 1 > kScreenWidth - 1) {
    m_.touch({});
    return;
  }
  const int rows = std::min(h, kScreenHeight - y);
  const int pb = plane_row_bytes(w);
  const std::uint8_t* row = pic + kPictureHeader;
  for (int r = 0; r < rows; ++r, row += 4 * pb) {
    std::uint8_t* out = &m_.vram.px[y + r][x];
    for (int i = 0; i < w; ++i) {
      const int byte = i / 8;
      const int shift = 7 - (i & 7);
      const int c = ((row[byte] >> shift) & 1) << 3 | ((row[pb + byte] >> shift) & 1) << 2 |
                    ((row[2 * pb + byte] >> shift) & 1) << 1 | ((row[3 * pb + byte] >> shift) & 1);
      switch (op) {
        case kXorPut:
          out[i] = static_cast<std::uint8_t>(out[i] ^ c);
          break;
        case kOrPut:
          out[i] = static_cast<std::uint8_t>(out[i] | c);
          break;
        case kAndPut:
          out[i] = static_cast<std::uint8_t>(out[i] & c);
          break;
        case kNotPut:
          out[i] = static_cast<std::uint8_t>(~c & 15);
          break;
        default:
          out[i] = static_cast<std::uint8_t>(c);
          break;
      }
    }
  }
  spend(cost::picture(record_bytes(w, std::max(rows, 0))), {x, y, x + w, y + rows});
}

}  // namespace torikago::draw
