// getimage and putimage: rectangles to and from the picture format (draw/picture_format.h).

#include <algorithm>
#include <array>
#include <bit>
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

namespace {

// spread[b]: the eight bits of a plane byte as eight bytes of 0 or 1, bit 7 (the leftmost
// pixel) in the byte at the lowest address. Four of them, shifted by plane, make eight
// pixels' colours at once.
constexpr auto kSpread = [] {
  std::array<std::uint64_t, 256> t{};
  for (int b = 0; b < 256; ++b)
    for (int j = 0; j < 8; ++j)
      if (b & (0x80 >> j)) t[static_cast<std::size_t>(b)] |= std::uint64_t{1} << (8 * j);
  return t;
}();
static_assert(std::endian::native == std::endian::little, "pixel bytes are laid out low first");

constexpr std::uint64_t kLowNibbles = 0x0F0F0F0F0F0F0F0Full;

template <int Op>
inline std::uint64_t combine(std::uint64_t screen, std::uint64_t picture) {
  if constexpr (Op == kXorPut) return screen ^ picture;
  if constexpr (Op == kOrPut) return screen | picture;
  if constexpr (Op == kAndPut) return screen & picture;
  if constexpr (Op == kNotPut) return ~picture & kLowNibbles;
  return picture;
}

// Draws `rows` rows of a picture `w` pixels wide, eight pixels at a time. `end` is one past
// the graphics memory: a last group short of eight pixels is read and written whole, keeping
// the bytes past the width, wherever that stays inside it.
template <int Op>
void put_rows(std::uint8_t* out, const std::uint8_t* end, std::size_t stride,
              const std::uint8_t* row, int pb, int w, int rows) {
  const auto planes = static_cast<std::size_t>(pb);
  const auto whole = static_cast<std::size_t>(w / 8);  // groups of eight pixels
  const auto tail = static_cast<std::size_t>(w % 8);
  const auto colours = [&](const std::uint8_t* at, std::size_t byte) {
    return kSpread[at[byte]] << 3 | kSpread[at[planes + byte]] << 2 |
           kSpread[at[2 * planes + byte]] << 1 | kSpread[at[3 * planes + byte]];
  };
  for (int r = 0; r < rows; ++r, row += 4 * planes, out += stride) {
    std::uint64_t screen = 0;
    for (std::size_t g = 0; g < whole; ++g) {
      std::memcpy(&screen, out + 8 * g, 8);
      const std::uint64_t drawn = combine<Op>(screen, colours(row, g));
      std::memcpy(out + 8 * g, &drawn, 8);
    }
    if (tail == 0) continue;
    std::uint8_t* last = out + 8 * whole;
    if (end - last >= 8) {
      std::memcpy(&screen, last, 8);
      const std::uint64_t drawn = combine<Op>(screen, colours(row, whole));
      const std::uint64_t mask = (std::uint64_t{1} << (8 * tail)) - 1;
      const std::uint64_t kept = (drawn & mask) | (screen & ~mask);
      std::memcpy(last, &kept, 8);
    } else {  // the very end of the screen: byte by byte
      std::memcpy(&screen, last, tail);
      const std::uint64_t drawn = combine<Op>(screen, colours(row, whole));
      std::memcpy(last, &drawn, tail);
    }
  }
}

}  // namespace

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
  if (rows > 0) {
    std::uint8_t* out = &m_.vram.px[y][x];
    const std::uint8_t* end = &m_.vram.px[0][0] + sizeof m_.vram.px;
    constexpr std::size_t stride = sizeof m_.vram.px[0];
    // The operation is chosen once per picture, not once per pixel.
    switch (op) {
      case kXorPut:
        put_rows<kXorPut>(out, end, stride, row, pb, w, rows);
        break;
      case kOrPut:
        put_rows<kOrPut>(out, end, stride, row, pb, w, rows);
        break;
      case kAndPut:
        put_rows<kAndPut>(out, end, stride, row, pb, w, rows);
        break;
      case kNotPut:
        put_rows<kNotPut>(out, end, stride, row, pb, w, rows);
        break;
      default:
        put_rows<kCopyPut>(out, end, stride, row, pb, w, rows);
        break;
    }
  }
  spend(cost::picture(record_bytes(w, std::max(rows, 0))), {x, y, x + w, y + rows});
}

}  // namespace torikago::draw
