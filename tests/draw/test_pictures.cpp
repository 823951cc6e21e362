/*
 * Builds picture records in memory and recognises them again on the screen. A colour function is
 * packed into four bit planes per row; the tagged pictures use one whose first two pixels carry
 * the picture number, and picture_at turns those two pixels in graphics memory back into it. The
 * tag formula and its inverse must change together.
 */
#include "draw/test_pictures.h"

#include <cstring>

#include "draw/picture_file.h"
#include "draw/picture_format.h"

namespace torikago::draw::testing {

std::vector<std::uint8_t> encode_picture(int w, int h, const std::function<int(int, int)>& colour,
                                         std::uint8_t spare) {
  // Bytes in one plane of one row, rounded up: a width of 29 takes 4.
  const int pb = (w + 7) / 8;
  std::vector<std::uint8_t> r(static_cast<size_t>(4 + 4 * pb * h + 2), 0);
  // Width and height are stored less one, low byte first: 64 becomes 63, 0.
  r[0] = static_cast<std::uint8_t>((w - 1) & 0xFF);
  r[1] = static_cast<std::uint8_t>((w - 1) >> 8);
  r[2] = static_cast<std::uint8_t>((h - 1) & 0xFF);
  r[3] = static_cast<std::uint8_t>((h - 1) >> 8);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int c = colour(x, y);
      for (int plane = 0; plane < 4; ++plane) {
        // Plane 0 holds the colour's 8 bit and plane 3 its 1 bit.
        if (c & (8 >> plane)) {
          // With w = 29, the pixel x = 9, y = 1 in plane 2 lies in byte 4 + (4 + 2) * 4 + 1 = 29,
          // under mask 0x40.
          auto& byte = r[static_cast<size_t>(4 + (4 * y + plane) * pb + x / 8)];
          byte = static_cast<std::uint8_t>(byte | (0x80 >> (x % 8)));
        }
      }
    }
  }
  r[r.size() - 2] = spare;
  r[r.size() - 1] = spare;
  return r;
}

std::vector<std::uint8_t> tagged_picture(int n, int w, int h, std::uint8_t spare) {
  const bool piece = w == 29 && h == 29;
  return encode_picture(
      w, h,
      [&](int x, int y) {
        if (y == 0 && x == 0) return n % 16;
        if (y == 0 && x == 1) return 1 + n / 16;
        if (piece && (x == w - 1 || y == h - 1)) return 0;
        // The range 9 to 14 stays clear of the 1 and 2 that picture_at accepts as a second tag
        // pixel.
        return 9 + n % 6;
      },
      spare);
}

Pictures tagged_pictures() {
  Pictures p;
  // Listed in the order of record_buffers and kRecordBytes, since one index runs through all
  // three.
  const int numbers[kPictureRecords] = {3,  4,  7,  8,  9,  5,  6,  2,  10, 11, 12,
                                        13, 14, 15, 16, 17, 18, 19, 20, 21, 22};
  const auto buffers = record_buffers(p);
  for (int i = 0; i < kPictureRecords; ++i) {
    const int bytes = kRecordBytes[i];
    const int w = bytes == gazobit ? 29 : bytes == daigazobit ? 30 : 64;
    const int h = bytes == gazobit ? 29 : bytes == daigazobit ? 30 : 58;
    const auto rec = tagged_picture(numbers[i], w, h);
    std::memcpy(buffers[i], rec.data(), rec.size());
  }
  // Plain black strips in the picture format, as hida and ue make them.
  const auto h = encode_picture(2, 29, [](int, int) { return 0; });
  const auto u = encode_picture(29, 2, [](int, int) { return 0; });
  std::memcpy(p.arrowh, h.data(), h.size());
  std::memcpy(p.arrowu, u.data(), u.size());
  return p;
}

int picture_at(const pc98::GraphicsMemory& vram, int x, int y) {
  if (x < 0 || y < 0 || x + 1 >= pc98::kScreenWidth || y >= pc98::kScreenHeight) return -1;
  const int hi = vram.px[y][x + 1];
  // Undoes the tag: number 19 is drawn as 3 then 2, and 3 + 16 * (2 - 1) is 19 again.
  if (hi < 1 || hi > 2) return -1;
  return vram.px[y][x] + 16 * (hi - 1);
}

}  // namespace torikago::draw::testing
