// The composed frame: graphics in palette colours, text glyphs over them in white.
//
// The golden frame is tests/golden/pc98_text_over_bar.png. After a deliberate change of
// the glyphs or the palette, run this test once with TORIKAGO_REGEN_GOLDEN=1 to rewrite
// it, and look at the new picture before committing it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "host/sim/captures.h"
#include "host/sim/sim_host.h"
#include "pc98/machine.h"
#include "support/golden.h"

namespace torikago::pc98 {
namespace {

void fill(Machine& m, int l, int t, int r, int b, std::uint8_t colour) {
  for (int y = t; y <= b; ++y) {
    for (int x = l; x <= r; ++x) m.vram.px[y][x] = colour;
  }
}

// A short Japanese line over a red bar, with a yellow bar and ASCII below it.
sim::Image text_over_bar() {
  sim::SimHost host;
  Machine m(host);
  fill(m, 8, 16, 327, 47, 4);
  fill(m, 0, 48, 639, 63, 14);
  m.printf("\x1b[2;2H鳥かご ｶｺﾞ 第%2d手", 3);
  m.printf("\x1b[4;1HABC");
  return sim::compose_screen(m);
}

TEST(Pc98Compose, PalettePicksLevelTimes17) {
  EXPECT_EQ(palette_rgb(0), 0x000000u);
  EXPECT_EQ(palette_rgb(1), 0x0000CCu);
  EXPECT_EQ(palette_rgb(7), 0xBBBBBBu);
  EXPECT_EQ(palette_rgb(8), 0x444444u);
  EXPECT_EQ(palette_rgb(9), 0x8888FFu);
  EXPECT_EQ(palette_rgb(14), 0xFFFF88u);
  EXPECT_EQ(palette_rgb(15), 0xFFFFFFu);
}

TEST(Pc98Compose, GraphicsShowThroughTheText) {
  sim::SimHost host;
  Machine m(host);
  fill(m, 0, 0, 639, 399, 2);
  m.printf("\x1b[1;1H鳥A");
  const sim::Image frame = sim::compose_screen(m);
  int white = 0, green = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const std::uint32_t p = frame.rgb[static_cast<std::size_t>(y * kScreenWidth + x)];
      const bool in_text = y < kCellHeight && x < 3 * kCellWidth;
      if (!in_text) {
        ASSERT_EQ(p, palette_rgb(2)) << x << "," << y;
        continue;
      }
      ASSERT_TRUE(p == palette_rgb(2) || p == 0xFFFFFFu) << x << "," << y;
      (p == 0xFFFFFFu ? white : green)++;
    }
  }
  EXPECT_GT(white, 0);  // the glyphs are drawn ...
  EXPECT_GT(green, 0);  // ... but only their set pixels
}

TEST(Pc98Compose, TextOverBarMatchesGolden) {
  torikago::testing::expect_golden(text_over_bar(), "pc98_text_over_bar.png");
}

}  // namespace
}  // namespace torikago::pc98
