// The icons are cut from the game's own pictures and scaled by whole numbers only: no
// pixel of an icon may be a blend, and the figure's inside stays opaque.

#include "../tools/icons/icon.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

namespace torikago::icons {
namespace {

// A 7 x 6 picture: a white ring (colour 15) with a black hole inside, a red dot (4) off
// its corner, black all round.
pictures::Picture ring() {
  const char* rows[] = {
      ".......",  //
      ".WWW...",  //
      ".W.W...",  //
      ".WWW...",  //
      "....r..",  //
      ".......",  //
  };
  pictures::Picture p;
  p.name = "ring";
  p.w = 7;
  p.h = 6;
  for (const char* row : rows)
    for (const char* c = row; *c; ++c) p.pixels.push_back(*c == 'W' ? 15 : *c == 'r' ? 4 : 0);
  return p;
}

constexpr std::uint32_t kClear = 0;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kBlack = 0x000000FFu;
constexpr std::uint32_t kRed = 0xCC0000FFu;

TEST(Icon, FigureIsCutToItsPixelsWithItsInsideKept) {
  const Figure f = cut_figure(ring());
  ASSERT_EQ(f.w, 4);
  ASSERT_EQ(f.h, 4);
  const std::uint32_t expected[16] = {
      kWhite, kWhite, kWhite, kClear,  //
      kWhite, kBlack, kWhite, kClear,  // the hole cannot reach the border: opaque black
      kWhite, kWhite, kWhite, kClear,  //
      kClear, kClear, kClear, kRed,    //
  };
  for (int i = 0; i < 16; ++i) EXPECT_EQ(f.rgba[static_cast<std::size_t>(i)], expected[i]) << i;
}

TEST(Icon, AllBlackPictureIsRefused) {
  pictures::Picture p = ring();
  p.pixels.assign(p.pixels.size(), 0);
  EXPECT_THROW(cut_figure(p), std::runtime_error);
}

TEST(Icon, ScaledByTheLargestWholeNumberThatFits) {
  const Figure f = cut_figure(ring());
  struct Case {
    int size, scale, left;  // scale < 0: every other pixel
  } cases[] = {{4, 1, 0}, {9, 2, 0}, {16, 4, 0}, {18, 4, 1}, {3, -2, 0}, {2, -2, 0}};
  for (const Case& c : cases) {
    const Icon icon = make_icon(f, c.size);
    ASSERT_EQ(icon.size, c.size);
    ASSERT_EQ(icon.rgba.size(), static_cast<std::size_t>(c.size * c.size));
    std::set<std::uint32_t> colours(icon.rgba.begin(), icon.rgba.end());
    // Only the figure's own colours, never a blend of two.
    for (const std::uint32_t px : colours) {
      EXPECT_TRUE(px == kClear || px == kWhite || px == kBlack || px == kRed)
          << std::hex << px << " at size " << std::dec << c.size;
    }
    auto at = [&](int x, int y) {
      return icon.rgba[static_cast<std::size_t>((y + c.left) * c.size + x + c.left)];
    };
    if (c.scale > 0) {
      // Every figure pixel is a whole block of the scale: the hole and the red dot too.
      for (int y = 0; y < c.scale; ++y)
        for (int x = 0; x < c.scale; ++x) {
          EXPECT_EQ(at(c.scale + x, c.scale + y), kBlack) << c.size;
          EXPECT_EQ(at(3 * c.scale + x, 3 * c.scale + y), kRed) << c.size;
        }
    } else {
      EXPECT_EQ(at(0, 0), kWhite) << c.size;
      EXPECT_EQ(at(1, 1), kWhite) << "figure pixel (2, 2) at half size " << c.size;
    }
  }
}

TEST(Icon, FigureTooBigEvenAtHalfIsRefused) {
  EXPECT_THROW(make_icon(cut_figure(ring()), 1), std::runtime_error);
}

}  // namespace
}  // namespace torikago::icons
