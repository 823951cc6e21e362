// Pictures on the screen: the format, the refusal at the edges, the cut at the bottom,
// and getimage as putimage's inverse.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "draw/draw_fixture.h"
#include "draw/picture_format.h"
#include "draw/test_pictures.h"

namespace torikago::draw::testing {
namespace {

using PutGetImage = DrawFixture;

TEST_F(PutGetImage, ReadsPlanesInBitOrder3210AndBit7Leftmost) {
  // A 9 x 2 picture, two bytes per plane row: colour 8 at (0, 0), 1 at (8, 0), 6 at
  // (1, 1); every other pixel 0.
  const std::uint8_t pic[] = {8,    0,    1,    0,    0x80, 0x00, 0x00, 0x00,
                              0x00, 0x00, 0x00, 0x80,                           // row 0
                              0x00, 0x00, 0x40, 0x00, 0x40, 0x00, 0x00, 0x00};  // row 1
  fill_screen(15);
  d.putimage(100, 50, pic, kCopyPut);
  EXPECT_EQ(px(100, 50), 8);
  EXPECT_EQ(px(108, 50), 1);
  EXPECT_EQ(px(101, 51), 6);
  EXPECT_EQ(count(0, 100, 50, 108, 51), 18 - 3);
  EXPECT_EQ(px(109, 50), 15);  // beyond the width: untouched
  EXPECT_EQ(px(100, 52), 15);
}

struct Placement {
  int x, y;
  long drawn_rows;  // 0: refused or nothing left
};

TEST_F(PutGetImage, IsRefusedAcrossTheLeftTopAndRightEdgesAndCutAtTheBottom) {
  const auto pic = encode_picture(29, 29, [](int, int) { return 5; });
  const Placement cases[] = {
      {0, 0, 29},   {-1, 0, 0},   {0, -1, 0},  {611, 0, 29}, {612, 0, 0},   {611, 371, 29},
      {0, 372, 28}, {0, 390, 10}, {0, 399, 1}, {0, 400, 0},  {-30, 390, 0}, {612, 390, 0},
  };
  for (const Placement& c : cases) {
    d.cleardevice();
    d.putimage(c.x, c.y, pic.data(), kCopyPut);
    EXPECT_EQ(count(5), 29 * c.drawn_rows) << c.x << "," << c.y;
    if (c.drawn_rows > 0) {
      EXPECT_EQ(px(c.x, c.y), 5) << c.x << "," << c.y;
    }
  }
}

TEST_F(PutGetImage, BitsBeyondTheWidthAreNeverDrawn) {
  auto pic = encode_picture(29, 1, [](int, int) { return 0; });
  for (size_t i = 4; i < 4 + 16; ++i) pic[i] = 0xFF;  // the three padding bits too
  fill_screen(0);
  d.putimage(0, 0, pic.data(), kCopyPut);
  EXPECT_EQ(count(15), 29);
  EXPECT_EQ(px(29, 0), 0);
}

TEST_F(PutGetImage, GetimageStoresWhatPutimageDrawsBack) {
  std::mt19937 rng(7);
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 640; ++x) m.vram.px[y][x] = static_cast<std::uint8_t>(rng() % 16);
  struct Rect {
    int l, t, r, b;
  };
  for (const Rect& rc : {Rect{0, 0, 28, 28}, Rect{33, 7, 62, 36}, Rect{1, 1, 2, 29},
                         Rect{1, 1, 29, 2}, Rect{500, 300, 627, 328}, Rect{7, 9, 7, 9}}) {
    const int w = rc.r - rc.l + 1;
    const int h = rc.b - rc.t + 1;
    std::vector<std::uint8_t> buf(static_cast<size_t>(record_bytes(w, h)), 0xEE);
    d.getimage(rc.l, rc.t, rc.r, rc.b, buf.data());
    EXPECT_EQ(picture_width(buf.data()), w);
    EXPECT_EQ(picture_height(buf.data()), h);
    // Bits past the width are 0; the spare bytes are not written.
    if (w % 8 != 0) {
      for (int row = 0; row < 4 * h; ++row) {
        EXPECT_EQ(
            buf[static_cast<size_t>(4 + row * plane_row_bytes(w) + w / 8)] & (0xFF >> (w % 8)), 0);
      }
    }
    EXPECT_EQ(buf[buf.size() - 1], 0xEE);
    const pc98::GraphicsMemory before = m.vram;
    d.setfillstyle(1, 0);
    d.bar(rc.l, rc.t, rc.r, rc.b);
    d.putimage(rc.l, rc.t, buf.data(), kCopyPut);
    EXPECT_TRUE(same_screen(m.vram, before)) << rc.l << "," << rc.t;
    // And a copy elsewhere shows the same pixels.
    d.putimage(300, 200, buf.data(), kCopyPut);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) ASSERT_EQ(px(300 + x, 200 + y), before.px[rc.t + y][rc.l + x]);
  }
}

TEST_F(PutGetImage, OtherOperationsCombineWithTheScreen) {
  const auto pic = encode_picture(1, 1, [](int, int) { return 0b1010; });
  struct Op {
    int op;
    int result;
  };
  for (const Op& o : {Op{kCopyPut, 0b1010}, Op{kXorPut, 0b0110}, Op{kOrPut, 0b1110},
                      Op{kAndPut, 0b1000}, Op{kNotPut, 0b0101}}) {
    m.vram.px[0][0] = 0b1100;
    d.putimage(0, 0, pic.data(), o.op);
    EXPECT_EQ(px(0, 0), o.result) << o.op;
  }
}

// Every operation, on pictures of every width up to three groups of eight pixels, at odd
// places over a random screen: each pixel is the operation applied to the screen's colour
// and the colour the picture was made from; nothing beside the picture changes.
TEST_F(PutGetImage, EveryOperationAndWidthAgreesPixelByPixel) {
  std::mt19937 random(4242);
  const auto colour = [](int x, int y) { return (x * 7 + y * 3 + x * y) & 15; };
  const auto apply = [](int op, int screen, int c) {
    switch (op) {
      case kXorPut:
        return screen ^ c;
      case kOrPut:
        return screen | c;
      case kAndPut:
        return screen & c;
      case kNotPut:
        return ~c & 15;
      default:
        return c;
    }
  };
  for (int w = 1; w <= 24; ++w) {
    const auto pic = encode_picture(w, 3, colour);
    for (const int op : {kCopyPut, kXorPut, kOrPut, kAndPut, kNotPut, 9}) {
      // Near the left, and in the bottom right corner, the very end of graphics memory.
      for (const int x0 : {3 + w, 640 - w}) {
        for (auto& line : m.vram.px)
          for (auto& p : line) p = static_cast<std::uint8_t>(random() & 15);
        const pc98::GraphicsMemory before = m.vram;
        const int y0 = 397;  // the last row is cut off at the bottom
        d.putimage(x0, y0, pic.data(), op);
        for (int y = y0 - 1; y < 400; ++y) {
          for (int x = std::max(0, x0 - 9); x < std::min(640, x0 + w + 9); ++x) {
            const int old = before.px[y][x];
            const bool inside = x >= x0 && x < x0 + w && y >= y0;
            const int expected = inside ? apply(op, old, colour(x - x0, y - y0)) : old;
            ASSERT_EQ(px(x, y), expected)
                << "width " << w << " op " << op << " at " << x << "," << y;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace torikago::draw::testing
